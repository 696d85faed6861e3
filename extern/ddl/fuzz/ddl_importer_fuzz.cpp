// Fuzzes the DDL importer with text from outside, as stream types and peers
// hand it over: the bytes up to the first zero byte are imported partially
// over a default description, then whole in full-check mode, whose messages
// are printed to a silent log. Every description is destroyed again.
// SetXML follows no include, so no input opens a file.
#include <vexo_ddl.h>

#include <vexo_util/std/log.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    static const bool s_bQuiet = [] {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;
    // Lives as long as the process, as a merged description does.
    static const vexo_ddl::cDDLDescription* const s_poReference =
        vexo_ddl::cDDLDescription::CreateDefault(4.0, 1, true);

    const std::string strInput(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    const vexo_util::cString strXml(strInput.c_str());
    {
        vexo_ddl::cDDLImporter oImporter(true, true);
        if (oImporter.SetXML(strXml).IsOk())
        {
            oImporter.CreatePartial(s_poReference, 4.0);
            oImporter.DestroyDDL();
        }
    }
    {
        vexo_ddl::cDDLImporter oImporter(true, false);
        oImporter.SetFullCheckDescriptionMode(true);
        if (oImporter.SetXML(strXml).IsOk())
        {
            oImporter.CreateNew(0);
            oImporter.PrintAllMessages(vexo_ddl::severity_info);
            oImporter.DestroyDDL();
        }
    }
    return 0;
}
