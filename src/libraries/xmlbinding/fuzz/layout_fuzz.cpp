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

tVoid Edit(ILayoutFileModel& oLayout)
{
    fuzz::WriteBackKeepsTheDocument<xsdlayout::Layout_file>(oLayout, &Write);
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
