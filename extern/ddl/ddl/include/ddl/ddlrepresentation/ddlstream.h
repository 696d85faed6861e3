// Stream: a name, a struct type, a description and its stream structs,
// which it owns. Points at its type without owning it.
#ifndef DDL_DDLREPRESENTATION_DDLSTREAM_H
#define DDL_DDLREPRESENTATION_DDLSTREAM_H

#include <ddl/ddlrepresentation/ddl.h>
#include <ddl/ddlrepresentation/ddlversion.h>

#include <string>
#include <vector>

namespace ddl
{

class DDLComplex;
class DDLStreamStruct;

typedef std::vector<DDLStreamStruct*> DDLStreamStructVec;

class DDLStream : public DDL
{
public:
    /// Not initialised, creation level 4, DDL version 0.0.
    DDLStream() = default;
    /// Initialised when type is set; the stream structs are copied, the
    /// caller keeps its own.
    DDLStream(DDLComplex* type, const std::string& name = std::string(),
              const std::string& description = std::string(),
              DDLStreamStructVec structs = DDLStreamStructVec(), int creation_level = 4);
    /// Deep copy; initialised when the source has a type.
    DDLStream(const DDLStream& other);
    DDLStream(DDLStream&& other) noexcept;
    DDLStream& operator=(DDLStream other) noexcept;
    /// Deletes the stream structs.
    ~DDLStream() override;

    /// ERR_POINTER for a null type, nothing changed. Replaces the stream
    /// structs by copies of the given ones; the DDL version stays.
    Result create(DDLComplex* type, const std::string& name,
                  const std::string& description = std::string(),
                  DDLStreamStructVec structs = DDLStreamStructVec(), int creation_level = 4);

    /// ERR_NOT_INITIALIZED without calling the visitor when there is no type.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    int getCreationLevel() const override { return _level; }

    const std::string& getName() const override { return _name; }
    void setName(const std::string& name) { _name = name; }
    std::string getDescription() const { return _description; }
    void setDescription(const std::string& description) { _description = description; }

    /// The struct's name; empty when not initialised.
    std::string getType() const;
    /// Null when not initialised.
    DDLComplex* getTypeObject() const;
    /// Initialised exactly while a type is set.
    void setType(DDLComplex* type);

    DDLVersion getDDLVersion() const { return _ddl_version; }
    Result setDDLVersion(const DDLVersion& version);

    DDLStreamStructVec& getStructs() { return _structs; }
    const DDLStreamStructVec& getStructs() const { return _structs; }
    /// Replaces the stream structs by copies of the given ones.
    void cloneStructs(DDLStreamStructVec structs);
    /// Replaces the stream structs by the given ones, which the stream owns
    /// from now on; former ones not among them are deleted.
    void refStructs(DDLStreamStructVec structs);
    /// Appends and takes ownership; ignores null.
    void addStruct(DDLStreamStruct* stream_struct);
    /// Deletes the first stream struct of that name (getName(), exact case);
    /// ERR_NOT_FOUND when there is none.
    Result removeStruct(const std::string& name);

    friend void swap(DDLStream& lhs, DDLStream& rhs) noexcept;

private:
    std::string _name;
    DDLComplex* _type = nullptr;
    std::string _description;
    DDLStreamStructVec _structs;
    bool _initialized = false;
    int _level = 4;
    DDLVersion _ddl_version = DDLVersion::ddl_version_invalid;
};

void swap(DDLStream& lhs, DDLStream& rhs) noexcept;

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLSTREAM_H
