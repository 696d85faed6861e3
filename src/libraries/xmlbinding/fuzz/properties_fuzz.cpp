// Reads arbitrary bytes as a property file: binding, model tree, every
// numbered property read and written back (the document must stay as it
// was), edits of its packages, sets and properties, serialise; and through
// the property repository, with the same write-back before it saves.
#include "config_fuzz_support.h"

using namespace vexo::model;
namespace xsdproperties = vexo::xsd::properties;

namespace
{

tVoid Write(std::ostream& oOutput, const xsdproperties::Property_file& oDocument)
{
    xsdproperties::serializeProperty_file(oOutput, oDocument, ant::DefaultNamespaceMap("vexo/xsd/properties"),
                                          "UTF-8", ant::g_nBindingWriteFlags);
}

/// The written text without its empty link elements, each on a line of
/// its own.
std::string WithoutEmptyLinks(const std::string& strText)
{
    std::string strResult;
    std::size_t nPos = 0;
    while (nPos < strText.size())
    {
        std::size_t nEnd = strText.find('\n', nPos);
        nEnd = nEnd == std::string::npos ? strText.size() : nEnd + 1;
        const std::string strLine = strText.substr(nPos, nEnd - nPos);
        const std::size_t nFirst = strLine.find_first_not_of(' ');
        if (nFirst == std::string::npos || strLine.compare(nFirst, 8, "<link/>\n") != 0)
        {
            strResult += strLine;
        }
        nPos = nEnd;
    }
    return strResult;
}

tVoid Edit(IPropertyFileModel& oFile)
{
    // "Link" reads an absent link as the empty text, and writing that back
    // makes an empty link element: the one difference allowed.
    fuzz::WriteBackKeepsTheDocument<xsdproperties::Property_file>(
        oFile, &Write, [](const std::string& strBefore, const std::string& strAfter)
        { return WithoutEmptyLinks(strBefore) == WithoutEmptyLinks(strAfter); });
    const auto pPackage = oFile.GetPropertyPackages()->Get(0);
    if (pPackage)
    {
        const auto pSet = pPackage->GetPropertySets()->Get(0);
        if (pSet)
        {
            fuzz::EditList(pSet->GetProperties());
            const auto pProperty = pSet->GetProperties()->Get(0);
            if (pProperty)
            {
                pProperty->SetLink(pProperty->GetValue());
            }
        }
        fuzz::EditList(pPackage->GetPropertySets());
    }
    fuzz::EditList(oFile.GetPropertyPackages());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    fuzz::ThroughTheBinding<cPropertyFileModel, xsdproperties::Property_file>(
        std::string(reinterpret_cast<const char*>(pData), szSize),
        [](std::istream& oInput) { return xsdproperties::parseProperty_file(oInput, ant::g_nBindingReadFlags); },
        [](cPropertyFileModel& oFile) { Edit(oFile); }, &Write);
    fuzz::ThroughTheRepository<cPropertiesModelRepository, IPropertyFileModel>(pData, szSize,
                                                                                ".vexoproperties", &Edit);
    return 0;
}
