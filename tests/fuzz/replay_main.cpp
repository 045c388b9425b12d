// SPDX-License-Identifier: MIT
// Runs a fuzz target's body on files, as the fuzzer would on its corpus:
//   REPLAY [--shard K/N] FILE_OR_DIRECTORY...
// Each file (each file of a directory, in name order) is one input; with
// --shard only every N-th of them, from the K-th (0-based) on. A
// broken invariant or a sanitizer report stops the program with a
// message; otherwise it prints how many inputs it ran and exits 0. No
// input at all is an error, so that a missing corpus does not pass. A
// target may define FuzzReplayReport to report on the whole replay; a
// non-zero result is the program's exit status.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int FuzzReplayReport(size_t inputs);

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  uint8_t buf[4096];
  size_t n;
  bytes->clear();
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
  fclose(f);
  return true;
}

void Collect(const std::string& path, std::vector<std::string>* files) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    files->push_back(path);
    return;
  }
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] != '.') names.push_back(e->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) Collect(path + "/" + name, files);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  unsigned shard = 0, shards = 1;
  for (int i = 1; i < argc; i++) {
    if (std::string(argv[i]) == "--shard" && i + 1 < argc) {
      if (sscanf(argv[++i], "%u/%u", &shard, &shards) != 2 || shards == 0 || shard >= shards) {
        fprintf(stderr, "%s: --shard takes K/N with K below N\n", argv[0]);
        return 2;
      }
      continue;
    }
    Collect(argv[i], &files);
  }
  if (files.size() <= shard) {
    fprintf(stderr, "%s: no input files\n", argc > 0 ? argv[0] : "replay");
    return 2;
  }
  std::vector<uint8_t> bytes;
  size_t replayed = 0;
  for (size_t n = shard; n < files.size(); n += shards) {
    const std::string& file = files[n];
    if (!ReadFile(file, &bytes)) {
      fprintf(stderr, "cannot read %s\n", file.c_str());
      return 2;
    }
    // Named first, so that a crash says which input it was.
    fprintf(stderr, "%s\n", file.c_str());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    replayed++;
  }
  printf("%zu inputs replayed\n", replayed);
  return FuzzReplayReport != nullptr ? FuzzReplayReport(replayed) : 0;
}
