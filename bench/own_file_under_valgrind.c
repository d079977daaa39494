// Preloaded by bench/callgrind-line-loop.sh: under valgrind, stat() of
// /proc/self/exe describes valgrind's tool, while reading the link and the
// file give the program, so the runner would find its own file of the wrong
// size. This answers stat() for the program that the link names.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int stat(const char* path, struct stat* status) {
  static int (*next)(const char*, struct stat*);
  if (!next) next = (int (*)(const char*, struct stat*))dlsym(RTLD_NEXT, "stat");
  if (strcmp(path, "/proc/self/exe") == 0) {
    static char program[4096];
    const ssize_t length = readlink(path, program, sizeof program - 1);
    if (length > 0) {
      program[length] = '\0';
      return next(program, status);
    }
  }
  return next(path, status);
}
