// The two calls of GLib the game makes, for the browser build (which has no GLib):
// there is no desktop pictures folder, so the photo goes under $HOME, and the web
// build sets PV_PICTURES_DIR to the store's folder before that is ever asked.
#pragma once
#include <stdlib.h>

typedef enum { G_USER_DIRECTORY_PICTURES = 6 } GUserDirectory;

static inline const char* g_get_user_special_dir(GUserDirectory) { return NULL; }
static inline const char* g_get_home_dir(void) {
  const char* h = getenv("HOME");
  return h && *h ? h : "/";
}
