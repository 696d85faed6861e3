// Fuzzes the attachment configuration reader with outside text: the parse,
// then the tags of what it yields. Every failure must be a result.
#include "configuration.h"

#include <vexoattachedfiles/attached_files_extraction.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    // The texts of the library end at the first NUL.
    const std::string strText(reinterpret_cast<const char*>(pData), szSize);
    const vexo_util::cString strConfiguration(strText.c_str());
    const auto oParsed = attached_files::ant::parse_configuration(strConfiguration);
    if (oParsed.first.IsFailed() != !oParsed.second)
    {
        __builtin_trap();
    }
    attached_files::ant::cAttachedTags oTags(vexo_util::cFilename("/nonexistent/attachments"));
    const tResult oAdd = oTags.Add(strConfiguration);
    if (oAdd.IsOk() != oParsed.first.IsOk())
    {
        __builtin_trap();
    }
    std::map<vexo_util::cString, vexo_util::cString> mapTags;
    oTags.GetTags(mapTags);
    return 0;
}
