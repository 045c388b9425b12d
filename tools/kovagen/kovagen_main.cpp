// SPDX-License-Identifier: MIT
// kovagen DESC.json --out-dir DIR [--stem NAME] [--stubs]
//
// Turns a screen description into DIR/NAME.cpp (one builder per window)
// and DIR/NAME.h (the builders and the handlers it names); with --stubs
// also DIR/NAME_stubs.cpp, the handlers as functions that do nothing. NAME
// is the description's file name without ".json" unless given. A bad
// description writes nothing: one line on stderr names the place, and the
// exit status is 1 (2 for a bad command line).
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "kovagen.h"
#include "kovagen_json.h"

namespace {

const int EXIT_BAD_INPUT = 1;
const int EXIT_USAGE = 2;

int P_Usage(const std::string& message) {
  fprintf(stderr, "kovagen: %s\nusage: kovagen DESC.json --out-dir DIR [--stem NAME] [--stubs]\n", message.c_str());
  return EXIT_USAGE;
}

bool P_Read(const std::string& path, std::string* out) {
  FILE* fp = fopen(path.c_str(), "rb");
  if (fp == nullptr) return false;
  char buf[65536];
  size_t n = 0;
  // One byte past the bound is enough for the reader to refuse the text.
  while ((n = fread(buf, 1, sizeof buf, fp)) > 0 && out->size() <= KOVAGEN_JSON_MAX_TEXT) out->append(buf, n);
  const bool ok = ferror(fp) == 0;
  fclose(fp);
  return ok;
}

bool P_Write(const std::string& path, const std::string& text) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (fp == nullptr) return false;
  const bool ok = fwrite(text.data(), 1, text.size(), fp) == text.size();
  return fclose(fp) == 0 && ok;
}

bool P_StemOk(const std::string& s) {
  if (s.empty() || s.size() > 63 || !(isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(isalnum((unsigned char)c) || c == '_')) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string desc, out_dir, stem;
  bool stubs = false;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if ((a == "--out-dir" || a == "--stem") && i + 1 < argc) {
      (a == "--out-dir" ? out_dir : stem) = argv[++i];
    } else if (a == "--stubs") {
      stubs = true;
    } else if (a == "--help") {
      printf("usage: kovagen DESC.json --out-dir DIR [--stem NAME] [--stubs]\n");
      return 0;
    } else if (!a.empty() && a[0] != '-' && desc.empty()) {
      desc = a;
    } else {
      return P_Usage("unexpected argument " + a);
    }
  }
  if (desc.empty()) return P_Usage("no description given");
  if (out_dir.empty()) return P_Usage("no --out-dir given");
  if (stem.empty()) {
    const size_t slash = desc.find_last_of('/');
    stem = slash == std::string::npos ? desc : desc.substr(slash + 1);
    if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".json") == 0) stem.resize(stem.size() - 5);
  }
  if (!P_StemOk(stem)) return P_Usage("the stem \"" + stem + "\" is no C name (give one with --stem)");

  std::string json;
  if (!P_Read(desc, &json)) {
    fprintf(stderr, "%s: cannot read: %s\n", desc.c_str(), strerror(errno));
    return EXIT_BAD_INPUT;
  }
  std::string source, header, stub_source;
  kovagen_error_t error;
  if (!kovagen_generate(json, desc, stem, &source, &header, &error) ||
      (stubs && !kovagen_generate_stubs(json, desc, stem, &stub_source, &error))) {
    fprintf(stderr, "%s\n", kovagen_error_text(error).c_str());
    return EXIT_BAD_INPUT;
  }
  const std::string base = out_dir + "/" + stem;
  if (!P_Write(base + ".h", header) || !P_Write(base + ".cpp", source) ||
      (stubs && !P_Write(base + "_stubs.cpp", stub_source))) {
    fprintf(stderr, "kovagen: cannot write %s.*: %s\n", base.c_str(), strerror(errno));
    return EXIT_BAD_INPUT;
  }
  return 0;
}
