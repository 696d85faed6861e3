// Stream meta type: a named, versioned set of typed properties, which it
// owns, optionally extending a parent meta type (not owned).
#ifndef DDL_DDLREPRESENTATION_DDLSTREAMMETATYPE_H
#define DDL_DDLREPRESENTATION_DDLSTREAMMETATYPE_H

#include <ddl/ddlrepresentation/ddl.h>

#include <string>
#include <vector>

namespace ddl
{

class DDLProperty;

typedef std::vector<DDLProperty*> DDLPropertyVec;

class DDLStreamMetaType : public DDL
{
public:
    /// Initialised; takes the given properties over as they are.
    DDLStreamMetaType(const std::string& name, const std::string& version,
                      const DDLPropertyVec& properties = DDLPropertyVec(),
                      const DDLStreamMetaType* parent = nullptr);
    /// Deep copy of the properties; the same parent.
    DDLStreamMetaType(const DDLStreamMetaType& other);
    /// Leaves other without name, properties and parent, not initialised.
    DDLStreamMetaType(DDLStreamMetaType&& other) noexcept;
    DDLStreamMetaType& operator=(DDLStreamMetaType other) noexcept;
    /// Deletes the properties.
    ~DDLStreamMetaType() override;

    /// ERR_NOT_INITIALIZED without calling the visitor when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    int getCreationLevel() const override { return 0; }

    const std::string& getName() const override { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getVersion() const { return _version; }

    DDLPropertyVec& getProperties() { return _properties; }
    const DDLPropertyVec& getProperties() const { return _properties; }
    /// Replaces the properties by copies of the given ones.
    void cloneProperties(const DDLPropertyVec& properties);

    const DDLStreamMetaType* getParentObject() const { return _parent; }
    /// The parent's name, empty without parent.
    std::string getParent() const;

    friend void swap(DDLStreamMetaType& lhs, DDLStreamMetaType& rhs) noexcept;

private:
    std::string _name;
    std::string _version;
    DDLPropertyVec _properties;
    const DDLStreamMetaType* _parent;
    bool _initialized;
};

void swap(DDLStreamMetaType& lhs, DDLStreamMetaType& rhs) noexcept;

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLSTREAMMETATYPE_H
