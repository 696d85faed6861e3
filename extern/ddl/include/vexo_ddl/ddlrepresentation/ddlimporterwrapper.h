// An importer that owns what it imports: the description it builds lives as
// long as the wrapper. The comparisons read DDL texts through it.
//
//     cDDLImporterWrapper oImport;
//     if (oImport.Create(strDDL, poDefaults).IsOk()) { use(oImport.GetDDL()); }
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLIMPORTERWRAPPER_H
#define VEXO_DDL_DDLREPRESENTATION_DDLIMPORTERWRAPPER_H

#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

namespace vexo_ddl
{

class cDDLImporterWrapper : public cDDLImporter
{
public:
    /// Basic checks on, sorted containers.
    cDDLImporterWrapper();
    /// Destroys the imported description.
    ~cDDLImporterWrapper() override;

    /**
     * Imports @p strDDL without merging defaults and without preferring the
     * reference's entities: over @p poReference as a partial description,
     * or, for null, as a whole one. A failure is recorded as the last DDL
     * error and returned with the importer's error text.
     */
    tResult Create(const cString& strDDL, const cDDLDescription* poReference);
    /// The imported description, still owned by the wrapper; may be null.
    cDDLDescription* GetDDL() const override { return cDDLImporter::GetDDL(); }
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLIMPORTERWRAPPER_H
