// Reads arbitrary bytes as a layout file: binding, model tree, every
// numbered property read and written back (the document must stay as it
// was), edits of its packages, sets, additionals and notices, serialise;
// and through the layout repository, with the same write-back before it
// saves.
#include "config_fuzz_support.h"

using namespace vexo::model;
namespace xsdlayout = vexo::xsd::layout;

namespace
{

tVoid Write(std::ostream& oOutput, const xsdlayout::Layout_file& oDocument)
{
    xsdlayout::serializeLayout_file(oOutput, oDocument, ant::DefaultNamespaceMap("vexo/xsd/layout"), "UTF-8",
                                    ant::g_nBindingWriteFlags);
}

/// The written text without the optional flags that hold false, each on a
/// line of its own.
std::string WithoutFalseFlags(const std::string& strText)
{
    static const char* const s_astrFlags[] = {"<hide_pin_names>false</hide_pin_names>\n",
                                              "<centerLineHorzIsManual>false</centerLineHorzIsManual>\n",
                                              "<centerLineVertIsManual>false</centerLineVertIsManual>\n"};
    std::string strResult;
    std::size_t nPos = 0;
    while (nPos < strText.size())
    {
        std::size_t nEnd = strText.find('\n', nPos);
        nEnd = nEnd == std::string::npos ? strText.size() : nEnd + 1;
        const std::string strLine = strText.substr(nPos, nEnd - nPos);
        const std::size_t nFirst = strLine.find_first_not_of(' ');
        tBool bFlag = false;
        for (const char* strFlag : s_astrFlags)
        {
            bFlag = bFlag || (nFirst != std::string::npos && strLine.compare(nFirst, std::string::npos, strFlag) == 0);
        }
        if (!bFlag)
        {
            strResult += strLine;
        }
        nPos = nEnd;
    }
    return strResult;
}

tVoid Edit(ILayoutFileModel& oLayout)
{
    // The optional flags read false while absent, and writing that back
    // makes them present: the one difference allowed.
    fuzz::WriteBackKeepsTheDocument<xsdlayout::Layout_file>(
        oLayout, &Write, [](const std::string& strBefore, const std::string& strAfter)
        { return WithoutFalseFlags(strBefore) == WithoutFalseFlags(strAfter); });
    const auto pPackage = oLayout.GetLayoutPackages()->Get(0);
    if (pPackage)
    {
        fuzz::EditList(pPackage->GetLayoutSets());
        const auto pAdditional = pPackage->GetGraphAdditionals()->Get(0);
        if (pAdditional)
        {
            fuzz::EditList(pAdditional->GetNotices());
        }
        fuzz::EditList(pPackage->GetGraphAdditionals());
    }
    fuzz::EditList(oLayout.GetLayoutPackages());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    fuzz::ThroughTheBinding<cLayoutFileModel, xsdlayout::Layout_file>(
        std::string(reinterpret_cast<const char*>(pData), szSize),
        [](std::istream& oInput) { return xsdlayout::parseLayout_file(oInput, ant::g_nBindingReadFlags); },
        [](cLayoutFileModel& oLayout) { Edit(oLayout); }, &Write);
    fuzz::ThroughTheRepository<cLayoutModelRepository, ILayoutFileModel>(pData, szSize, ".vexoconfiglayout",
                                                                         &Edit);
    return 0;
}
