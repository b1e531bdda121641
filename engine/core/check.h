#pragma once
// The engine's invariant tier, apart from bad input. Bad input (a scene file, a preference, a flag)
// is reported and survived. A broken invariant of the engine itself is a bug; going on would act on
// a corrupted scene, so it stops the program where the fault is:
//   MF_ASSERT(cond)        debug builds only: logs the condition and where, then traps into a debugger
//   MF_CHECK(cond, what)   every build: logs the condition, `what` and where, then aborts
// Use MF_CHECK where the check is cheap next to the work around it, MF_ASSERT on hot paths.
namespace mf::detail {
[[noreturn]] void checkFailed(const char* condition, const char* what, const char* file, int line, bool trap);
}  // namespace mf::detail

#define MF_CHECK(cond, what)                                                      \
  do {                                                                            \
    if (!(cond)) [[unlikely]]                                                     \
      ::mf::detail::checkFailed(#cond, what, __FILE__, __LINE__, false);          \
  } while (0)

#ifdef NDEBUG
#define MF_ASSERT(cond) static_cast<void>(sizeof(!(cond)))
#else
#define MF_ASSERT(cond)                                                           \
  do {                                                                            \
    if (!(cond)) [[unlikely]]                                                     \
      ::mf::detail::checkFailed(#cond, "", __FILE__, __LINE__, true);             \
  } while (0)
#endif
