#pragma once
// The text lists of the first-launch extraction: the md5 list (stored name "|" path, scrambled
// with PbxorKey), the file list "files.txt" and the pending list "needunzipfile.txt" (path "|" a
// field carried along). Every path read from them must stay inside the folder it is joined to:
// an absolute path or a ".." step is an error, as is a line without "|" or a repeated path in
// the file lists.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/AppFramework/AppConst.h"
#include "src/components/script/LuaByteBuffer.h"

namespace AppFramework {

class ExtractionLists {
public:
    // Path -> the carried field, in path order (the order copies start in).
    using Entries = std::map<std::string, std::string>;

    // Unscrambled md5 list lines into path -> stored name; a later line for a path replaces an
    // earlier one. `source` names the list in error messages.
    static AppConst::PathMap ParseMd5List(const std::vector<std::string>& lines, std::string_view source);
    // Reads, unscrambles and parses an md5 list file.
    static AppConst::PathMap ReadMd5List(const std::string& path);

    // "files.txt" or the pending list; empty lines are skipped.
    static Entries ParseFileList(std::string_view text, std::string_view source);
    static Entries ReadFileList(const std::string& path);
    // One "path|field" line per entry.
    static void WriteFileList(const std::string& path, const Entries& entries);

    // std::invalid_argument unless `path`, trimmed as its users trim it, is a non-empty relative
    // path without ".." steps, a step with blanks around ".." counting as one.
    static void CheckRelativePath(std::string_view path, std::string_view source);

    // A folder an extraction may wipe: never the persistent data folder `keep` itself, one of its
    // parents or the root, whatever a script set the application name to. std::runtime_error otherwise.
    static void CheckWipeTarget(const std::string& folder, const std::string& keep);

    // Whitespace off both ends.
    static std::string Trim(std::string_view text);
};

}  // namespace AppFramework
