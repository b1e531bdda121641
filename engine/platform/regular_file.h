#pragma once
// Opening the files the game writes beside its store (the log, analytics, cached narration) only
// when they are regular files. A FIFO, a device or a directory put in their place would otherwise
// block the game in its open call or swallow what it writes; it is refused with a message saying
// what was found.
#include <cstdio>
#include <string>

namespace mf::platform {

// open(2) `path` with `flags` (O_CREAT makes it with mode 0644), never blocking, and keeps the
// descriptor only for a regular file. Returns it, or -1 with the reason in `error`.
int openRegularFile(const std::string& path, int flags, std::string& error);

// "PATH is a FIFO, not a regular file" and the like for what stands at `path`; empty for a
// regular file or nothing at all.
std::string notRegularReason(const std::string& path);

// The same as a stdio stream, for a `mode` of "r", "w" or "a". Null with the reason in `error`.
std::FILE* openRegularStream(const std::string& path, const char* mode, std::string& error);

}  // namespace mf::platform
