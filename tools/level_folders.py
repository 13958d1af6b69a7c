"""The level folders (levels/<level>/ and beauty/<level>/) and the modules each keeps
for the tools beside its code: drawings.py for tools/art.py, sounds.py for
tools/sounds.py. A folder joins by having the file; no list names them."""
import glob
import importlib.util
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUBSYSTEMS = ("levels", "beauty")


def modules(name):
    """(folder, module) for every level folder's <name>.py, loaded, in path order."""
    out = []
    for sub in SUBSYSTEMS:
        for path in sorted(glob.glob(os.path.join(ROOT, sub, "*", name + ".py"))):
            folder = os.path.basename(os.path.dirname(path))
            spec = importlib.util.spec_from_file_location("%s_%s_%s" % (sub, folder, name), path)
            module = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(module)
            out.append(("%s/%s" % (sub, folder), module))
    return out
