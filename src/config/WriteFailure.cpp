/*
 * Turns the errno of a failed write into a lower-case clause that reads on after "could not be
 * written: ". The common errors get fixed wording from the switch, and any other number falls back
 * to the system's strerror text with its first letter lowered.
 */
#include "config/WriteFailure.h"

#include <cerrno>
#include <cstring>

namespace config {

std::string WriteFailureText(int error) {
    switch (error) {
    case ENOSPC: return "no space left on the device";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file would be larger than the system allows";
    case EROFS: return "the file system is read-only";
    case EACCES: return "permission denied";
    case EPERM: return "the operation is not permitted";
    case ENOENT: return "the folder does not exist";
    case ENOTDIR: return "a part of the path is not a folder";
    case EISDIR: return "it is a folder";
    case ENAMETOOLONG: return "the name is too long";
    case ELOOP: return "too many symbolic links";
    case EIO: return "an input/output error occurred";
    case EPIPE: return "the reading end of the pipe was closed";
    case ENXIO: return "no device or reader is there";
    case EBUSY: return "the file is busy";
    case ETXTBSY: return "the file is a running program";
    case EXDEV: return "the file lies on another file system than its folder";
    default: break;
    }
    // Any other: the system's own text, worded as part of a sentence.
    std::string text = std::strerror(error);
    // Only a capital followed by a non-capital is lowered, so "Bad address" becomes "bad address".
    // A text that opens with two capitals, as an abbreviation does, keeps its case, and a
    // one-letter capital text is lowered.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || !(text[1] >= 'A' && text[1] <= 'Z')))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

}  // namespace config
