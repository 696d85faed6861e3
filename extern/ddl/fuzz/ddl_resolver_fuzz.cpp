// Fuzzes the cloner and the resolver with descriptions from outside: the
// bytes are imported whole (only a successful import goes on), the
// description is copied, every struct, data type, unit and stream of the
// copy is written with what it needs, each text is imported again, and
// everything is destroyed.
#include <vexo_ddl.h>

#include <vexo_util/std/log.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

void reimport(const vexo_util::cString& strText)
{
    vexo_ddl::cDDLImporter oImporter(true, true);
    if (oImporter.SetXML(strText).IsOk())
    {
        oImporter.CreateNew(0);
        oImporter.DestroyDDL();
    }
}

template <typename LIST>
void names_of(const LIST& vecObjects, std::vector<vexo_util::cString>& vecNames)
{
    for (const auto* poObject : vecObjects)
    {
        if (poObject != nullptr)
        {
            vecNames.push_back(poObject->GetName());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    static const bool s_bQuiet = [] {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;

    const std::string strInput(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    vexo_ddl::cDDLImporter oImporter(true, true);
    if (oImporter.SetXML(vexo_util::cString(strInput.c_str())).IsFailed())
    {
        return 0;
    }
    // A failed import may leave references to objects it has destroyed
    // again; callers use only what imported.
    if (oImporter.CreateNew(0).IsFailed() || oImporter.GetDDL() == nullptr)
    {
        oImporter.DestroyDDL();
        return 0;
    }
    vexo_ddl::cDDLCloner oCloner;
    oCloner.SetOriginal(oImporter.GetDDL());
    oCloner.CreateNew(2.0);
    if (vexo_ddl::cDDLDescription* poCopy = oCloner.GetDDL())
    {
        std::vector<vexo_util::cString> vecTargets;
        names_of(poCopy->GetStructs(), vecTargets);
        names_of(poCopy->GetDatatypes(), vecTargets);
        names_of(poCopy->GetUnits(), vecTargets);
        names_of(poCopy->GetStreams(), vecTargets);
        vexo_ddl::cDDLResolver oResolver;
        for (const vexo_util::cString& strTarget : vecTargets)
        {
            oResolver.SetTargetName(strTarget);
            if (oResolver.VisitDDL(poCopy).IsOk())
            {
                reimport(oResolver.GetResolvedXML());
            }
        }
    }
    oCloner.DestroyDDL();
    oImporter.DestroyDDL();
    return 0;
}
