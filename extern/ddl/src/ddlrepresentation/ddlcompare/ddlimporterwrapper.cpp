/*
 * Imports one DDL text, either on its own or against a reference description, and destroys the
 * imported description together with the wrapper.
 */
#include <vexo_ddl/ddlrepresentation/ddlimporterwrapper.h>

#include <vexo_ddl/ddlrepresentation/ddlerror.h>

namespace vexo_ddl
{

cDDLImporterWrapper::cDDLImporterWrapper() : cDDLImporter(true, true) {}

cDDLImporterWrapper::~cDDLImporterWrapper()
{
    DestroyDDL();
}

tResult cDDLImporterWrapper::Create(const cString& strDDL, const cDDLDescription* poReference)
{
    SetMergeDefaults(false);
    SetPreferReferenceEntities(false);
    tResult oResult = SetXML(strDDL);
    if (oResult.IsOk())
    {
        oResult = poReference != nullptr ? CreatePartial(poReference, 0.0) : CreateNew(0.0);
    }
    if (oResult.IsFailed())
    {
        // Recorded as the last DDL error even when the text is empty; only the returned result
        // then goes without a description.
        const cString strError = GetErrorDesc();
        cDDLError::SetLastDDLError(oResult, strError);
        return strError.IsEmpty() ? oResult : tResult(oResult, strError.GetPtr(), __LINE__, __FILE__, "Create");
    }
    return ERR_NOERROR;
}

} // namespace vexo_ddl
