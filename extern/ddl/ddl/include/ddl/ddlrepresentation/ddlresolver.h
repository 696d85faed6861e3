// Writes one unit, data type, struct or stream of a description, with
// everything it depends on, as a self-contained DDL document: the header,
// then the sections units, datatypes, enums (from language version 2.0 on),
// structs and streams, each entry written once in the order the walk first
// reaches it. What is written follows the header's language version.
//
// A failed visitDDL stops where the failure happened: the result says so
// (refused elements, such as bit fields narrower than their data type, are
// named in its text) and getResolvedXML() then holds only the part written
// until then, which must not be stored as the description. Structs nested
// deeper than 100 levels and units chained deeper are refused alike.
#ifndef DDL_DDLREPRESENTATION_DDLRESOLVER_H
#define DDL_DDLREPRESENTATION_DDLRESOLVER_H

#include <ddl/ddlrepresentation/ddlversion.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <ku_util/xml/dom.h>

#include <cstddef>
#include <set>
#include <stack>
#include <string>

namespace ddl
{

class DDLResolver : public IDDLVisitor
{
public:
    DDLResolver();
    explicit DDLResolver(const std::string& target_name);
    ~DDLResolver() override;

    void setTargetName(const std::string& target_name);

    /// ERR_POINTER for null, ERR_NOT_INITIALIZED without target name,
    /// ERR_NOT_FOUND when no unit, data type, struct or stream has that
    /// name; else the outcome of writing the target.
    Result visitDDL(const DDLDescription* description) override;
    /// A fresh document with the header and the empty sections.
    Result createBase(const DDLDescription* description);

    Result visit(const DDLHeader* header) override;
    Result visit(const DDLDataType* data_type) override;
    Result visit(const DDLComplex* ddl_struct) override;
    Result visit(const DDLStream* stream) override;
    Result visit(const DDLUnit* unit) override;
    Result visit(const DDLBaseunit* baseunit) override;
    Result visit(const DDLExtDeclaration* ext_declaration) override;
    /// Elements, reference units and stream structs are written into the
    /// struct, unit or stream being written: ERR_UNEXPECTED outside one.
    Result visit(const DDLElement* element) override;
    Result visit(const DDLPrefix* prefix) override;
    Result visit(const DDLRefUnit* ref_unit) override;
    Result visit(const DDLStreamStruct* stream_struct) override;
    Result visit(const DDLEnum* ddl_enum) override;
    /// ERR_NOT_IMPL: stream meta types are never written.
    Result visit(const DDLStreamMetaType* stream_meta_type) override;
    Result visit(const DDLProperty* property) override;

    /// The document as text; "" for a document that holds nothing.
    std::string getResolvedXML() const;

private:
    /// Runs body with element as the open parent, counting depth.
    template <typename Body>
    Result withParent(const ku_util::xml::DOMElement& element, size_t& depth, const char* kind,
                      const std::string& name, Body body);

    ku_util::xml::DOM _dom;
    std::string _target_name;
    DDLVersion _language_version = DDLVersion::ddl_version_invalid;
    std::stack<ku_util::xml::DOMElement> _parents;
    std::set<std::string> _written_names;
    ku_util::xml::DOMElement _units;
    ku_util::xml::DOMElement _data_types;
    ku_util::xml::DOMElement _enums;
    ku_util::xml::DOMElement _structs;
    ku_util::xml::DOMElement _streams;
    size_t _struct_depth = 0;
    size_t _unit_depth = 0;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLRESOLVER_H
