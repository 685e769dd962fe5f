// A host without anonymous memory files (an old kernel, or a sandbox that refuses the
// call), preloaded into morvrun by the tests of the toolkit's loading: every
// memfd_create fails as it would there.
#include <cerrno>

extern "C" int memfd_create(const char*, unsigned int) {
  errno = ENOSYS;
  return -1;
}
