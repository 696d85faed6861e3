// The two walks over a description: reading visitors (the writer) and
// visitors that may change what they visit (repair, inspection). Every
// class's accept calls exactly the visit of its own class.
#ifndef DDL_DDLREPRESENTATION_DDLVISITOR_INTF_H
#define DDL_DDLREPRESENTATION_DDLVISITOR_INTF_H

#include <ddl/ddl_codes.h>

namespace ddl
{

// Forward declarations are enough, since the interfaces handle these classes only by pointer.
// Headers of those classes can therefore include this one without a cycle.
class DDLDescription;
class DDLHeader;
class DDLDataType;
class DDLComplex;
class DDLStream;
class DDLUnit;
class DDLBaseunit;
class DDLExtDeclaration;
class DDLElement;
class DDLPrefix;
class DDLRefUnit;
class DDLStreamStruct;
class DDLEnum;
class DDLStreamMetaType;
class DDLProperty;

// The overload is picked at compile time from the static type of the pointer, and the virtual call
// then finds the visitor. All visits are pure, so a class added here stops concrete visitors from
// compiling until they handle it.
class IDDLVisitor
{
public:
    virtual ~IDDLVisitor() = default;

    // Has a name of its own, which keeps the entry for a whole description out of the visit
    // overload set.
    virtual Result visitDDL(const DDLDescription* description) = 0;
    virtual Result visit(const DDLHeader* header) = 0;
    virtual Result visit(const DDLDataType* data_type) = 0;
    virtual Result visit(const DDLComplex* ddl_struct) = 0;
    virtual Result visit(const DDLStream* stream) = 0;
    virtual Result visit(const DDLUnit* unit) = 0;
    virtual Result visit(const DDLBaseunit* baseunit) = 0;
    virtual Result visit(const DDLExtDeclaration* ext_declaration) = 0;
    virtual Result visit(const DDLElement* element) = 0;
    virtual Result visit(const DDLPrefix* prefix) = 0;
    virtual Result visit(const DDLRefUnit* ref_unit) = 0;
    virtual Result visit(const DDLStreamStruct* stream_struct) = 0;
    virtual Result visit(const DDLEnum* ddl_enum) = 0;
    virtual Result visit(const DDLStreamMetaType* stream_meta_type) = 0;
    virtual Result visit(const DDLProperty* property) = 0;
};

// Mirrors IDDLVisitor with non-const pointers. The two interfaces share no base, so a new class
// needs an entry in both, and a visitor of one kind cannot stand in for the other.
class IDDLChangeVisitor
{
public:
    virtual ~IDDLChangeVisitor() = default;

    virtual Result visitDDL(DDLDescription* description) = 0;
    virtual Result visit(DDLHeader* header) = 0;
    virtual Result visit(DDLDataType* data_type) = 0;
    virtual Result visit(DDLComplex* ddl_struct) = 0;
    virtual Result visit(DDLStream* stream) = 0;
    virtual Result visit(DDLUnit* unit) = 0;
    virtual Result visit(DDLBaseunit* baseunit) = 0;
    virtual Result visit(DDLExtDeclaration* ext_declaration) = 0;
    virtual Result visit(DDLElement* element) = 0;
    virtual Result visit(DDLPrefix* prefix) = 0;
    virtual Result visit(DDLRefUnit* ref_unit) = 0;
    virtual Result visit(DDLStreamStruct* stream_struct) = 0;
    virtual Result visit(DDLEnum* ddl_enum) = 0;
    virtual Result visit(DDLStreamMetaType* stream_meta_type) = 0;
    virtual Result visit(DDLProperty* property) = 0;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLVISITOR_INTF_H
