// An importer with the basic check and sorted containers that owns the
// description it builds from a DDL text, for one-shot imports (compares).
#ifndef DDL_DDLREPRESENTATION_DDLIMPORTERWRAPPER_H
#define DDL_DDLREPRESENTATION_DDLIMPORTERWRAPPER_H

#include <ddl/ddlrepresentation/ddlimporter.h>

#include <string>

namespace ddl
{

class DDLImporterWrapper
{
public:
    DDLImporterWrapper();
    DDLImporterWrapper(const DDLImporterWrapper&) = delete;
    DDLImporterWrapper& operator=(const DDLImporterWrapper&) = delete;
    /// Deletes the description built.
    ~DDLImporterWrapper();

    /// Imports the text without merging defaults, names resolved in the
    /// description itself first: a fragment against reference, or a whole
    /// description without one. A failure is also stored as the last DDL
    /// error with the importer's newest error message.
    Result create(const std::string& ddl, const DDLDescription* reference = nullptr);
    /// Stays owned by the wrapper.
    DDLDescription* getDDL() const { return _importer.getDDL(); }

private:
    DDLImporter _importer;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLIMPORTERWRAPPER_H
