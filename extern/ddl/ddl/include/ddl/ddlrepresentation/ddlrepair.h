// Re-points the references inside a description after objects were merged
// into it, replaced or taken out: every named reference is looked up again in
// the description and the object found stored; what cannot be resolved is
// removed (streams, stream structs, struct elements and reference units),
// while data types, elements and enums whose unit or type is unknown keep a
// null object. Records no messages.
//
// A repair refers to the description of its walk until the walk succeeds;
// its single visits look names up there.
#ifndef DDL_DDLREPRESENTATION_DDLREPAIR_H
#define DDL_DDLREPRESENTATION_DDLREPAIR_H

#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace ddl
{

class DDLRepair : public IDDLChangeVisitor
{
public:
    DDLRepair() = default;
    ~DDLRepair() override = default;

    /// ERR_POINTER for null. Repairs the streams, then the units, structs,
    /// enums and data types; the first failing visit of the latter ends the
    /// walk with its result.
    Result visitDDL(DDLDescription* description) override;

    // Every visit but those of the header, ext declarations, base units and
    // prefixes answers ERR_POINTER for a null object or without description.
    Result visit(DDLHeader* header) override;
    /// Resolves the unit by name (base unit first); never fails.
    Result visit(DDLDataType* data_type) override;
    /// Removes the elements that cannot be resolved.
    Result visit(DDLComplex* ddl_struct) override;
    /// ERR_INVALID_HANDLE when the type names neither a struct nor a data
    /// type; removes the stream structs that cannot be resolved.
    Result visit(DDLStream* stream) override;
    /// Removes the reference units that cannot be resolved.
    Result visit(DDLUnit* unit) override;
    Result visit(DDLBaseunit* baseunit) override;
    Result visit(DDLExtDeclaration* ext_declaration) override;
    /// ERR_INVALID_HANDLE when the type names no data type, struct or enum.
    Result visit(DDLElement* element) override;
    Result visit(DDLPrefix* prefix) override;
    /// ERR_INVALID_HANDLE when the unit or the prefix cannot be resolved.
    Result visit(DDLRefUnit* ref_unit) override;
    /// ERR_INVALID_HANDLE when the type names neither a struct nor a data
    /// type.
    Result visit(DDLStreamStruct* stream_struct) override;
    /// Resolves the type among the data types; never fails.
    Result visit(DDLEnum* ddl_enum) override;
    /// ERR_NOT_IMPL.
    Result visit(DDLStreamMetaType* stream_meta_type) override;
    /// ERR_NOT_IMPL.
    Result visit(DDLProperty* property) override;

private:
    DDLDescription* _description = nullptr;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLREPAIR_H
