#pragma once
#include <cerrno>

// Whether a failed write's errno says there is no room for the bytes: the disk is full, the user's
// quota is used up, or a file size limit refuses them. The player is told "the disk is full", not a path.
inline bool IsDiskFull(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}
