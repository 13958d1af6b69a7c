// The canvas is drawn at the device's pixel ratio (SDL's window asks for it), but at
// most 2: a denser screen costs a third more pixels a frame for a picture drawn at 2x.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(2, (typeof devicePixelRatio === "number" && devicePixelRatio) || 1);
  }
});
