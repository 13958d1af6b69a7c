/*
 * Turns a map of typed changes into a JSON document and back. write() builds the whole tree in
 * memory, one object per change, where the name of the value's member ("bool", "int" or "string")
 * carries its type. read() checks the tree and fills a map of its own, so the caller's map changes
 * only once every entry has parsed. Strings go through putText and getText, which must agree on
 * member names and hex form.
 */
#include "engine/store/journal.h"

#include <jansson.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/file_utils.h"

namespace fs = std::filesystem;

namespace pv::journal {
namespace {

constexpr int kVersion = 1;
constexpr size_t kMaxBytes = 64u << 20;

struct JsonFree {
  void operator()(json_t* j) const { json_decref(j); }
};
using Json = std::unique_ptr<json_t, JsonFree>;

// Text as a JSON string when it is UTF-8, else as hex under "<name>Hex": a value
// comes back byte for byte either way.
void putText(json_t* obj, const std::string& name, const std::string& s) {
  // json_stringn gives null for bytes that are not UTF-8, which is what selects the hex form.
  if (json_t* str = json_stringn(s.data(), s.size())) {
    json_object_set_new(obj, name.c_str(), str);
    return;
  }
  std::string hex;
  char buf[3];
  // Unsigned matters: a signed 0x80 would print as "ffffff80", cut to "ff" by the buffer.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    hex += buf;
  }
  json_object_set_new(obj, (name + "Hex").c_str(), json_stringn(hex.data(), hex.size()));
}

bool getText(json_t* obj, const std::string& name, std::string* out) {
  if (json_t* s = json_object_get(obj, name.c_str())) {
    if (!json_is_string(s)) return false;
    out->assign(json_string_value(s), json_string_length(s));
    return true;
  }
  json_t* h = json_object_get(obj, (name + "Hex").c_str());
  // Fails too when neither member exists; an even length keeps hex[i + 1] inside the string.
  if (!json_is_string(h) || json_string_length(h) % 2) return false;
  const char* hex = json_string_value(h);
  out->clear();
  for (size_t i = 0; i < json_string_length(h); i += 2) {
    unsigned v = 0;
    for (int k = 0; k < 2; ++k) {
      char c = hex[i + k];
      // Lowercase digits only, as putText writes them: "c3" gives 12 * 16 + 3 = 195.
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
    }
    out->push_back(static_cast<char>(v));
  }
  return true;
}

bool entry(json_t* e, Changes* out) {
  std::string key;
  // Exactly two members, the key and one value, so an entry with both "bool" and "int" is refused.
  if (!json_is_object(e) || json_object_size(e) != 2 || !getText(e, "key", &key)) return false;
  if (json_t* b = json_object_get(e, "bool")) {
    if (!json_is_boolean(b)) return false;
    (*out)[key] = json_is_true(b);
  } else if (json_t* i = json_object_get(e, "int")) {
    // Checked before the cast narrows it: 2147483648 is refused, not wrapped.
    if (!json_is_integer(i) || json_integer_value(i) < INT32_MIN || json_integer_value(i) > INT32_MAX) return false;
    (*out)[key] = static_cast<int>(json_integer_value(i));
  } else {
    std::string s;
    if (!getText(e, "string", &s)) return false;
    (*out)[key] = std::move(s);
  }
  return true;
}

}  // namespace

bool write(const std::string& path, const Changes& changes, std::string* why) {
  Json root(json_object());
  json_t* list = json_array();
  json_object_set_new(root.get(), "version", json_integer(kVersion));
  // The root owns the list from here on; the raw pointer stays good while the root lives.
  json_object_set_new(root.get(), "changes", list);
  for (const auto& [key, v] : changes) {
    json_t* e = json_object();
    putText(e, "key", key);
    if (auto* b = std::get_if<bool>(&v))
      json_object_set_new(e, "bool", json_boolean(*b));
    else if (auto* i = std::get_if<int>(&v))
      json_object_set_new(e, "int", json_integer(*i));
    else
      putText(e, "string", std::get<std::string>(v));
    json_array_append_new(list, e);
  }
  return FileUtils::writeReplacing(
      path,
      [&](const std::string& temp) {
        // Flushed and synced before the rename: the journal is the only copy of these changes.
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return false;
        bool ok = json_dumpf(root.get(), f, JSON_COMPACT | JSON_PRESERVE_ORDER) == 0;
        // Each call stands left of &&, so it runs even after a failure and the file is always
        // closed. fsync sees only what fflush has handed to the system.
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        return std::fclose(f) == 0 && ok;
      },
      why);
}

Read read(const std::string& path, Changes* out, std::string* why) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present.
  if (!fs::exists(fs::symlink_status(path, ec))) return Read::None;
  std::optional<std::string> text = FileUtils::readFile(path, kMaxBytes);
  if (!text) {
    *why = "not a regular file that can be read";
    return Read::Bad;
  }
  json_error_t err;
  // Strings may hold NUL bytes, which the parser refuses without JSON_ALLOW_NUL.
  Json root(json_loadb(text->data(), text->size(), JSON_REJECT_DUPLICATES | JSON_ALLOW_NUL, &err));
  json_t* list = root ? json_object_get(root.get(), "changes") : nullptr;
  json_t* version = root ? json_object_get(root.get(), "version") : nullptr;
  if (!root || !json_is_array(list) || !json_is_integer(version) || json_integer_value(version) != kVersion) {
    *why = root ? "not a journal of this game" : err.text;
    return Read::Bad;
  }
  Changes changes;
  size_t i;
  json_t* e;
  json_array_foreach(list, i, e) {
    if (!entry(e, &changes)) {
      *why = "entry " + std::to_string(i + 1) + " is malformed";
      return Read::Bad;
    }
  }
  *out = std::move(changes);
  return Read::Ok;
}

}  // namespace pv::journal
