/*
 * Holds the name comparison, copy, delete and move helpers that the description objects share. The
 * copy and delete helpers treat predefined objects as shared: they hand back the same pointer and
 * neither duplicate nor free it. The templates are defined here and instantiated explicitly at the
 * end, so a new object or list type needs its own line there to link.
 */
#include <ddl/ddlrepresentation/ddl.h>

#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlenumname.h>
#include <ddl/ddlrepresentation/ddlextdeclaration.h>
#include <ddl/ddlrepresentation/ddlheader.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlproperty.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreammetatype.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>
#include <ddl/ddlrepresentation/ddlunit.h>

#include <ku_util/strings/strings.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace ddl
{

// Ignores case. A null on either side is unequal, even when both are null.
bool DDL::isEqual(IDDL* lhs, IDDL* rhs)
{
    if (lhs == nullptr || rhs == nullptr)
    {
        return false;
    }
    return ku_util::strings::isEqualNoCase(lhs->getName().c_str(), rhs->getName().c_str());
}

// Case counts here, unlike in isEqual(). Null pointers sort behind all objects, and two nulls give
// false, which keeps the order strict as std::sort requires.
bool DDL::isSorted(IDDL* lhs, IDDL* rhs)
{
    if (lhs == nullptr)
    {
        return false;
    }
    if (rhs == nullptr)
    {
        return true;
    }
    return lhs->getName() < rhs->getName();
}

// The caller owns the copy unless the object is predefined, in which case the result is the
// argument itself.
template <typename T>
T* DDL::clone(T* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    if (object->isPredefined())
    {
        return object;
    }
    return new T(*object);
}

template <typename T>
T* DDL::ref(T* object)
{
    return object;
}

// The result is what the caller's pointer should hold afterwards: null once the object is deleted,
// the unchanged pointer for a predefined one.
template <typename T>
T* DDL::deleteChild(T* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    if (object->isPredefined())
    {
        return object;
    }
    delete object;
    return nullptr;
}

template <typename L>
Result DDL::moveChild(L* list, int from, int to)
{
    if (list == nullptr)
    {
        return Result(ERR_POINTER);
    }
    const int64_t size = static_cast<int64_t>(list->size());
    // Both are indexes of existing entries, so an empty list refuses every move and to may not be
    // the size.
    if (from < 0 || to < 0 || from >= size || to >= size)
    {
        return Result(ERR_OUT_OF_RANGE);
    }
    auto first = list->begin();
    if (from < to)
    {
        // Entries between the two places shift down by one: A B C D with from 0 and to 2 becomes B
        // C A D.
        std::rotate(first + from, first + from + 1, first + to + 1);
    }
    else if (from > to)
    {
        // Entries between shift up by one: A B C D with from 3 and to 1 becomes A D B C.
        std::rotate(first + to, first + from, first + from + 1);
    }
    return Result();
}

#define DDL_OBJECT_HELPERS(T)                                                                      \
    template T* DDL::clone<T>(T*);                                                                 \
    template T* DDL::ref<T>(T*);                                                                   \
    template T* DDL::deleteChild<T>(T*);

DDL_OBJECT_HELPERS(DDLUnit)
DDL_OBJECT_HELPERS(DDLBaseunit)
DDL_OBJECT_HELPERS(DDLPrefix)
DDL_OBJECT_HELPERS(DDLDataType)
DDL_OBJECT_HELPERS(DDLEnum)
DDL_OBJECT_HELPERS(DDLComplex)
DDL_OBJECT_HELPERS(DDLStream)
DDL_OBJECT_HELPERS(DDLStreamMetaType)
DDL_OBJECT_HELPERS(DDLRefUnit)
DDL_OBJECT_HELPERS(DDLElement)
DDL_OBJECT_HELPERS(DDLStreamStruct)
DDL_OBJECT_HELPERS(DDLProperty)
#undef DDL_OBJECT_HELPERS

template DDLExtDeclaration* DDL::deleteChild<DDLExtDeclaration>(DDLExtDeclaration*);
template IDDL* DDL::deleteChild<IDDL>(IDDL*);

template Result DDL::moveChild(DDLContainer<DDLBaseunit>*, int, int);
template Result DDL::moveChild(DDLContainer<DDLPrefix>*, int, int);
template Result DDL::moveChild(DDLContainer<DDLUnit>*, int, int);
template Result DDL::moveChild(DDLContainer<DDLDataType>*, int, int);
template Result DDL::moveChild(DDLContainer<DDLEnum>*, int, int);
template Result DDL::moveChild(DDLContainer<DDLComplex>*, int, int);
template Result DDL::moveChild(DDLContainer<DDLStream>*, int, int);
template Result DDL::moveChild(DDLExtDeclarationVec*, int, int);
template Result DDL::moveChild(DDLRefUnitVec*, int, int);
template Result DDL::moveChild(DDLElementVec*, int, int);
template Result DDL::moveChild(EnumNameValueVec*, int, int);

} // namespace ddl
