/*
 * Turns DDL text into a description through an importer it owns, partial when a reference is given
 * and new otherwise; a failure is passed on to DDLError with the importer's text, and the
 * destructor destroys the importer's DDL, so the wrapper has to outlive its use.
 */
#include <ddl/ddlrepresentation/ddlimporterwrapper.h>

#include <ddl/ddlrepresentation/ddlerror.h>

namespace ddl
{

DDLImporterWrapper::DDLImporterWrapper() : _importer(true, true) {}

DDLImporterWrapper::~DDLImporterWrapper()
{
    _importer.destroyDDL();
}

Result DDLImporterWrapper::create(const std::string& ddl, const DDLDescription* reference)
{
    _importer.setMergeDefaults(false);
    _importer.setPreferReferenceEntities(false);
    Result result = _importer.setXML(ddl);
    if (ku_util::result::isOk(result))
    {
        result = reference != nullptr
                     ? _importer.createPartial(reference, DDLVersion::ddl_version_invalid)
                     : _importer.createNew(DDLVersion::ddl_version_invalid);
    }
    if (ku_util::result::isFailed(result))
    {
        DDLError::setLastDDLError(result, _importer.getErrorDesc());
    }
    return result;
}

} // namespace ddl
