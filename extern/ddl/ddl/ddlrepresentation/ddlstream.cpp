/*
 * Holds a stream: its name and description, a pointer to the struct that is its type, and a list
 * of stream structs that it owns. The type is not owned and has to outlive its use here, while the
 * destructor deletes the stream structs. The stream counts as initialized while it has a type, and
 * accept and the type getters depend on that.
 */
#include <ddl/ddlrepresentation/ddlstream.h>

#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include "owned_list.h"

#include <utility>

namespace ddl
{

DDLStream::DDLStream(DDLComplex* type, const std::string& name, const std::string& description,
                     DDLStreamStructVec structs, int creation_level)
    : _name(name), _type(type), _description(description), _structs(detail::cloneList(structs)),
      _initialized(type != nullptr), _level(creation_level)
{
}

// Copies the stream structs but shares the type. _initialized is computed from the new _type, so
// _type has to be declared before it in the class.
DDLStream::DDLStream(const DDLStream& other)
    : _name(other.getName()), _type(other.getTypeObject()), _description(other.getDescription()),
      _structs(detail::cloneList(other.getStructs())), _initialized(_type != nullptr),
      _level(other.getCreationLevel()), _ddl_version(other.getDDLVersion())
{
}

// Swaps with a default-constructed stream, so the source gives up its structs and they are not
// deleted twice.
DDLStream::DDLStream(DDLStream&& other) noexcept : DDLStream()
{
    swap(*this, other);
}

// The argument is already a copy or a moved stream, so assigning a stream to itself works, and the
// old structs are deleted along with the argument.
DDLStream& DDLStream::operator=(DDLStream other) noexcept
{
    swap(*this, other);
    return *this;
}

DDLStream::~DDLStream()
{
    detail::deleteOwned(_structs);
}

Result DDLStream::create(DDLComplex* type, const std::string& name, const std::string& description,
                         DDLStreamStructVec structs, int creation_level)
{
    // Refused before any member changes, so a failed create keeps the earlier content.
    if (type == nullptr)
    {
        return Result(ERR_POINTER);
    }
    _type = type;
    _name = name;
    _description = description;
    detail::cloneOwned(_structs, structs);
    _initialized = true;
    _level = creation_level;
    return Result();
}

Result DDLStream::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

Result DDLStream::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

std::string DDLStream::getType() const
{
    return _initialized ? _type->getName() : std::string();
}

DDLComplex* DDLStream::getTypeObject() const
{
    return _initialized ? _type : nullptr;
}

// Null is accepted and makes the stream uninitialized; accept then refuses visitors.
void DDLStream::setType(DDLComplex* type)
{
    _type = type;
    _initialized = type != nullptr;
}

// Stored for this stream alone; the version is not passed on to its structs.
Result DDLStream::setDDLVersion(const DDLVersion& version)
{
    _ddl_version = version;
    return Result();
}

void DDLStream::cloneStructs(DDLStreamStructVec structs)
{
    detail::cloneOwned(_structs, structs);
}

void DDLStream::refStructs(DDLStreamStructVec structs)
{
    detail::replaceOwned(_structs, std::move(structs));
}

void DDLStream::addStruct(DDLStreamStruct* stream_struct)
{
    detail::insertOwned(_structs, stream_struct, -1);
}

Result DDLStream::removeStruct(const std::string& name)
{
    return detail::removeOwned(_structs, name);
}

// Move construction and assignment both go through this list, so a member added to the class must
// be added here or they would leave it behind.
void swap(DDLStream& lhs, DDLStream& rhs) noexcept
{
    using std::swap;
    swap(lhs._name, rhs._name);
    swap(lhs._type, rhs._type);
    swap(lhs._description, rhs._description);
    swap(lhs._structs, rhs._structs);
    swap(lhs._initialized, rhs._initialized);
    swap(lhs._level, rhs._level);
    swap(lhs._ddl_version, rhs._ddl_version);
}

} // namespace ddl
