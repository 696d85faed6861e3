// Entry of a stream: a struct type at a byte position, optionally named.
// Points at its struct without owning it.
#ifndef DDL_DDLREPRESENTATION_DDLSTREAMSTRUCT_H
#define DDL_DDLREPRESENTATION_DDLSTREAMSTRUCT_H

#include <ddl/ddlrepresentation/ddl.h>

#include <cstdint>
#include <string>

namespace ddl
{

class DDLComplex;

class DDLStreamStruct : public DDL
{
public:
    /// Initialised when type is set.
    DDLStreamStruct(DDLComplex* type, uint32_t byte_pos, const std::string& name = std::string());
    DDLStreamStruct(const DDLStreamStruct&) = default;
    DDLStreamStruct& operator=(const DDLStreamStruct&) = default;
    ~DDLStreamStruct() override = default;

    /// ERR_POINTER for a null type, nothing changed.
    Result create(DDLComplex* type, uint32_t byte_pos, const std::string& name = std::string());

    /// ERR_NOT_INITIALIZED without calling the visitor when there is no type.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }

    /// The own name, or the type's name when it has none.
    const std::string& getName() const override;
    void setName(const std::string& name) { _name = name; }
    /// The own name only; empty when it has none.
    const std::string& getOwnName() const { return _name; }

    /// The struct's name; empty when not initialised.
    const std::string& getType() const;
    /// Null when not initialised.
    DDLComplex* getTypeObject() const;
    /// Initialised exactly while a type is set.
    void setType(DDLComplex* type);

    uint32_t getBytepos() const { return _byte_pos; }
    void setBytepos(uint32_t byte_pos) { _byte_pos = byte_pos; }

private:
    DDLComplex* _type;
    uint32_t _byte_pos;
    std::string _name;
    bool _initialized;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLSTREAMSTRUCT_H
