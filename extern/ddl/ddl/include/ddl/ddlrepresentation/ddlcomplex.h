// Struct: an ordered list of elements, which it owns. Its DDL version tells
// the layout which language rules apply.
#ifndef DDL_DDLREPRESENTATION_DDLCOMPLEX_H
#define DDL_DDLREPRESENTATION_DDLCOMPLEX_H

#include <ddl/ddlrepresentation/ddlalignment.h>
#include <ddl/ddlrepresentation/ddldatatype_intf.h>
#include <ddl/ddlrepresentation/ddlversion.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ddl
{

class DDLElement;

typedef std::vector<DDLElement*> DDLElementVec;

class DDLComplex : public IDDLDataType
{
public:
    /// Not initialised, creation level 1, version 0, alignment 1, the
    /// current DDL version.
    DDLComplex() = default;
    /// Initialised; the elements are copied, the caller keeps its own.
    DDLComplex(const std::string& name, uint32_t version,
               const std::string& comment = std::string(),
               DDLAlignment::AlignmentType alignment = DDLAlignment::e1,
               DDLElementVec elements = DDLElementVec(), int creation_level = 1,
               DDLVersion language_version = DDLVersion::getDefaultVersion());
    /// Deep copy, always initialised.
    DDLComplex(const DDLComplex& other);
    DDLComplex(DDLComplex&& other) noexcept;
    DDLComplex& operator=(DDLComplex other) noexcept;
    /// Deletes the elements.
    ~DDLComplex() override;

    /// ERR_INVALID_ARG for an empty name, nothing changed. Replaces the
    /// elements by copies of the given ones and sets the current DDL version.
    Result create(const std::string& name, uint32_t version,
                  const std::string& comment = std::string(),
                  DDLAlignment::AlignmentType alignment = DDLAlignment::e1,
                  DDLElementVec elements = DDLElementVec(), int creation_level = 1);

    /// Visits also when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    bool isPredefined() const override { return _level == -1; }
    bool isOverwriteable() const override { return _level > 0; }
    int getCreationLevel() const override { return _level; }
    bool isComplex() const override { return true; }

    const std::string& getName() const override { return _name; }
    void setName(const std::string& name) { _name = name; }
    uint32_t getVersion() const { return _version; }
    void setVersion(uint32_t version) { _version = version; }
    DDLVersion getDDLVersion() const { return _ddl_version; }
    Result setDDLVersion(const DDLVersion& version);
    std::string getComment() const { return _comment; }
    void setComment(const std::string& comment) { _comment = comment; }
    DDLAlignment::AlignmentType getAlignment() const { return _alignment; }
    void setAlignment(DDLAlignment::AlignmentType alignment) { _alignment = alignment; }

    DDLElementVec& getElements() { return _elements; }
    const DDLElementVec& getElements() const { return _elements; }
    /// Takes ownership; ignores null. A position at or beyond the end, or
    /// negative, appends.
    void addElement(DDLElement* element, int position = -1);
    /// Deletes the first element of that name (exact case); ERR_NOT_FOUND
    /// when there is none.
    Result removeElement(const std::string& name);
    /// Replaces the elements by copies of the given ones.
    void cloneElements(DDLElementVec elements);
    /// Replaces the elements by the given ones, which the struct owns from
    /// now on; former ones not among them are deleted.
    void setElements(DDLElementVec elements);

    /// Some element is a dynamic array.
    bool hasDynamicElements() const { return _has_dynamic_elements; }

    friend void swap(DDLComplex& lhs, DDLComplex& rhs) noexcept;

private:
    void updateDynamicFlag();

    DDLVersion _ddl_version = DDLVersion::getDefaultVersion();
    std::string _name;
    uint32_t _version = 0;
    std::string _comment;
    DDLAlignment::AlignmentType _alignment = DDLAlignment::e1;
    DDLElementVec _elements;
    bool _initialized = false;
    int _level = 1;
    bool _has_dynamic_elements = false;
};

void swap(DDLComplex& lhs, DDLComplex& rhs) noexcept;

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLCOMPLEX_H
