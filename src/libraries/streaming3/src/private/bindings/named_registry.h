// The list behind the pin and binding-object registries: objects in
// registration order, found by their current names. A requested name is a
// case-sensitive regular expression that must match a name as a whole; an
// unregistering caller's name is compared exactly. An object whose name
// cannot be read matches nothing.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_BINDINGS_NAMED_REGISTRY_H
#define VEXOSTREAMING3_SRC_PRIVATE_BINDINGS_NAMED_REGISTRY_H

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/regular_expression.h>

#include <string>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

template <typename T>
class named_registry
{
public:
    typedef dava::ant::object_ptr<T> tPointer;

    /// The first object whose name @p strPattern matches as a whole; empty
    /// when none does or the pattern does not compile.
    tPointer Find(const tChar* strPattern) const
    {
        const vexo_util::cRegularExpression oPattern(strPattern, true);
        for (const tPointer& pObject : m_vecObjects)
        {
            std::string strName;
            if (read_name(*pObject, strName) &&
                oPattern.FullMatch(vexo_util::cStringPiece(strName.c_str())))
            {
                return pObject;
            }
        }
        return tPointer();
    }

    /**
     * Appends @p pObject unless its name, taken as a pattern, matches a
     * registered object: then ERR_RESOURCE_IN_USE "<strTaken>'<name>'
     * registered." from @p strFunction. ERR_POINTER for an empty pointer.
     */
    tResult Register(const dava::ant::iobject_ptr<T>& pObject, const tChar* strTaken,
                     const tChar* strFunction)
    {
        if (!pObject.Get())
        {
            return ERR_POINTER;
        }
        std::string strName;
        const tResult nName = pObject->GetName(base::ant::vexo_string<std::string>(&strName));
        if (nName.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nName, __FILE__, __LINE__, strFunction, "");
        }
        if (Find(strName.c_str()))
        {
            const std::string strMessage = strTaken + ("'" + strName + "' registered.");
            return tResult(ERR_RESOURCE_IN_USE, strMessage.c_str(), __LINE__, __FILE__,
                           strFunction);
        }
        m_vecObjects.push_back(tPointer(pObject));
        return ERR_NOERROR;
    }

    /// Removes the first object named exactly like @p oObject: ERR_NOT_FOUND
    /// without one.
    template <typename OBJECT>
    tResult Unregister(const OBJECT& oObject)
    {
        std::string strName;
        if (!read_name(oObject, strName))
        {
            return ERR_NOT_FOUND;
        }
        for (auto itObject = m_vecObjects.begin(); itObject != m_vecObjects.end(); ++itObject)
        {
            std::string strRegistered;
            if (read_name(**itObject, strRegistered) && strRegistered == strName)
            {
                // Released after the erase: its end may reach back here.
                const tPointer pRemoved = *itObject;
                m_vecObjects.erase(itObject);
                return ERR_NOERROR;
            }
        }
        return ERR_NOT_FOUND;
    }

    /// A copy, for walks that call the objects: they may change the list.
    std::vector<tPointer> Objects() const { return m_vecObjects; }

    /// Appends every object to @p lstObjects; its refusals are not looked at.
    template <typename ENUMERATION>
    tVoid PushAll(ENUMERATION& lstObjects) const
    {
        for (const tPointer& pObject : Objects())
        {
            lstObjects.PushObject(pObject);
        }
    }

    /// Emptied before the references go, in case an object reaches back.
    tVoid Clear()
    {
        std::vector<tPointer> vecObjects;
        vecObjects.swap(m_vecObjects);
    }

private:
    template <typename OBJECT>
    static tBool read_name(const OBJECT& oObject, std::string& strName)
    {
        return oObject.GetName(base::ant::vexo_string<std::string>(&strName)).IsOk();
    }

    std::vector<tPointer> m_vecObjects;
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_BINDINGS_NAMED_REGISTRY_H
