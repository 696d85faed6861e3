// Fuzzes the XML reader from memory: the text up to the first zero byte is
// parsed as a document and as a lone element; what parses is written back
// and read again. The bytes after the first zero byte, if any, are run as a
// path query over the document. Includes stay off, so nothing touches the
// disk.
#include <vexo_util/std/dom.h>
#include <vexo_util/std/log.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    // Parse errors of lone elements and CDATA warnings go to the log.
    static const bool s_bQuiet = [] {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;

    const std::string strInput(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    const char* strText = strInput.c_str();
    const size_t szText = std::strlen(strText);
    const char* strQuery = szText < strInput.size() ? strText + szText + 1 : nullptr;

    vexo_util::cDOM oDom;
    if (oDom.FromString(strText, true).IsOk())
    {
        const vexo_util::cString strWritten = oDom.ToString();
        vexo_util::cDOM oAgain;
        oAgain.FromString(strWritten.GetPtr(), true);
        const vexo_util::cDOM oCopy(oDom);
        (void)oCopy.ToString();
    }
    if (strQuery != nullptr)
    {
        vexo_util::cDOMElementRefList lstFound;
        if (oDom.FindNodes(strQuery, lstFound).IsOk())
        {
            // Again from below the root, where absolute queries climb up.
            vexo_util::cDOMElementRefList lstBelow;
            lstFound.back()->FindNodes(strQuery, lstBelow, 0);
        }
    }

    vexo_util::cDOMElement oElement;
    if (oElement.FromString(strText).IsOk())
    {
        vexo_util::cDOMElement oAgain;
        oAgain.FromString(oElement.ToString().GetPtr());
    }
    return 0;
}
