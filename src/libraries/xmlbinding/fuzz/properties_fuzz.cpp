// Reads arbitrary bytes as a property file: binding, model tree, edits of
// its packages, sets and properties, serialise; and through the property
// repository.
#include "config_fuzz_support.h"

using namespace vexo::model;
namespace xsdproperties = vexo::xsd::properties;

namespace
{

tVoid Edit(IPropertyFileModel& oFile)
{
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
        [](cPropertyFileModel& oFile) { Edit(oFile); },
        [](std::ostream& oOutput, const xsdproperties::Property_file& oDocument)
        {
            xsdproperties::serializeProperty_file(oOutput, oDocument,
                                                  ant::DefaultNamespaceMap("vexo/xsd/properties"), "UTF-8",
                                                  ant::g_nBindingWriteFlags);
        });
    fuzz::ThroughTheRepository<cPropertiesModelRepository, IPropertyFileModel>(pData, szSize,
                                                                                ".vexoproperties", &Edit);
    return 0;
}
