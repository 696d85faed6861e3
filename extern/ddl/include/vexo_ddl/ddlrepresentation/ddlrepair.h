// The visitor that resolves every reference of a description again by name
// against the description's current objects, after a merge has replaced
// objects. What it cannot resolve it removes where it can: a stream or
// stream struct whose structure is missing, a struct element whose type is
// missing, a reference unit whose unit or prefix is missing. It reports
// through results only and writes no log line.
//
//     cDDLRepair oRepair;
//     oDescription.Accept(&oRepair);
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLREPAIR_H
#define VEXO_DDL_DDLREPRESENTATION_DDLREPAIR_H

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

class cDDLRepair : public IDDLVisitor
{
public:
    cDDLRepair();
    ~cDDLRepair() override;

    /// Streams first (a failing one is removed and the walk starts over),
    /// then units, structures, enumerations and data types; the first
    /// failing visit of these ends the repair.
    /// @retval ERR_POINTER null description
    tResult VisitDDL(cDDLDescription* poDescription) override;
    /// Nothing to repair: success.
    tResult Visit(cDDLHeader* poHeader) override;
    /// Resolves the unit by name.
    tResult Visit(cDDLDataType* poDataType) override;
    /// Repairs the elements; removes those that fail.
    tResult Visit(cDDLComplex* poStruct) override;
    /// Resolves the structure among the structures (ERR_INVALID_HANDLE
    /// when there is none), then repairs the stream structs, removing those
    /// that fail.
    tResult Visit(cDDLStream* poStream) override;
    /// Repairs the reference units; removes those that fail.
    tResult Visit(cDDLUnit* poUnit) override;
    /// Nothing to repair: success.
    tResult Visit(cDDLBaseunit* poBaseunit) override;
    /// Nothing to repair: success.
    tResult Visit(cDDLExtDeclaration* poExtDeclaration) override;
    /// Resolves the type among data types, structures and enumerations
    /// (ERR_INVALID_HANDLE when none has it), then the unit.
    tResult Visit(cDDLElement* poElement) override;
    /// Nothing to repair: success.
    tResult Visit(cDDLPrefix* poPrefix) override;
    /// Resolves unit and prefix; ERR_INVALID_HANDLE when one is missing.
    tResult Visit(cDDLRefUnit* poRefUnit) override;
    /// Resolves the structure among the structures; ERR_INVALID_HANDLE
    /// when there is none.
    tResult Visit(cDDLStreamStruct* poStreamStruct) override;
    /// Resolves the data type (null when missing) and the unit.
    tResult Visit(cDDLEnum* poEnum) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLStreamMetaType* poStreamMetaType) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLProperty* poProperty) override;

private:
    friend class cDDLDescription;
    /// The description of single visits outside VisitDDL (the repair of
    /// what a merge changed).
    tVoid SetDescription(cDDLDescription* poDescription) { m_pDDLDesc = poDescription; }

    cDDLDescription* m_pDDLDesc;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLREPAIR_H
