#include <vexostreaming3/data_binding.h>

#include "../private/bindings/name_search.h"

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <string>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

using private_implementations::find_by_name;
using private_implementations::find_by_pattern;
using private_implementations::no_entry;
using private_implementations::read_name;

namespace
{

typedef dava::ant::object_ptr<IPin> tPinPtr;

tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(__FILE__, static_cast<tSize>(nLine),
                                                           strFunction);
}

/// IPin reaches IObject twice: through its trigger-pipe item side.
dava::ant::object_ptr<dava::ant::IObject> as_object(const tPinPtr& pPin)
{
    return dava::ant::object_ptr<dava::ant::IObject>(pPin);
}

} // namespace

class cDataBinding::cDataBindingPrivate : public vexo_util::d_ptr_impl<cDataBinding, cDataBindingPrivate>
{
public:
    /// The search of FindPin and RegisterPin: ERR_NOT_FOUND "Unable to find
    /// pin with name '%s'" when @p strName matches no pin.
    tResult Find(const tChar* strName, tPinPtr& pFound) const
    {
        const tSize nEntry = find_by_pattern(m_vecPins, strName);
        if (nEntry == no_entry)
        {
            const std::string strMessage = std::string("Unable to find pin with name '") + strName + "'";
            return tResult(ERR_NOT_FOUND, strMessage.c_str(), __LINE__, __FILE__, "FindPin");
        }
        pFound = m_vecPins[nEntry];
        return ERR_NOERROR;
    }

    std::vector<tPinPtr> m_vecPins;
};

cDataBinding::cDataBinding()
{
    _d = new cDataBindingPrivate();
    _d.Set_p(this);
}

cDataBinding::~cDataBinding()
{
    ReleasePins();
}

tResult cDataBinding::RegisterPin(const dava::ant::iobject_ptr<IPin>& pPin)
{
    try
    {
        if (!pPin.Get())
        {
            return ERR_POINTER;
        }
        std::string strName;
        const tResult nName = pPin->GetName(base::ant::vexo_string<std::string>(&strName));
        if (nName.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nName, __FILE__, __LINE__, "RegisterPin", "");
        }
        // The new name is the pattern: "in.*" is refused beside "input",
        // "input" is taken beside "in.*".
        tPinPtr pFound;
        if (_d->Find(strName.c_str(), pFound).IsOk())
        {
            const std::string strMessage = "There is already a pin with the name '" + strName + "' registered.";
            return tResult(ERR_RESOURCE_IN_USE, strMessage.c_str(), __LINE__, __FILE__, "RegisterPin");
        }
        _d->m_vecPins.push_back(tPinPtr(pPin));
    }
    catch (...)
    {
        return caught(__LINE__, "RegisterPin");
    }
    return ERR_NOERROR;
}

tResult cDataBinding::RegisterPin(const dava::ant::iobject_ptr<IOutPin>& pPin)
{
    return RegisterPin(static_cast<const dava::ant::iobject_ptr<IPin>&>(tPinPtr(pPin)));
}

tResult cDataBinding::RegisterPin(const dava::ant::iobject_ptr<IInPin>& pPin)
{
    return RegisterPin(static_cast<const dava::ant::iobject_ptr<IPin>&>(tPinPtr(pPin)));
}

tResult cDataBinding::UnregisterPin(const dava::ant::iobject_ptr<IPin>& pPin)
{
    try
    {
        if (!pPin.Get())
        {
            return ERR_POINTER;
        }
        std::string strName;
        if (!read_name(*pPin.Get(), strName))
        {
            return ERR_NOT_FOUND;
        }
        const tSize nEntry = find_by_name(_d->m_vecPins, strName);
        if (nEntry == no_entry)
        {
            return ERR_NOT_FOUND;
        }
        // Released after the erase: the pin's end may reach back here.
        const tPinPtr pRemoved = _d->m_vecPins[nEntry];
        _d->m_vecPins.erase(_d->m_vecPins.begin() + static_cast<std::ptrdiff_t>(nEntry));
    }
    catch (...)
    {
        return caught(__LINE__, "UnregisterPin");
    }
    return ERR_NOERROR;
}

tResult cDataBinding::GetPins(dava::ant::iobject_enum<IPin>& lstPins) const
{
    try
    {
        const std::vector<tPinPtr> vecPins = _d->m_vecPins;
        for (const tPinPtr& pPin : vecPins)
        {
            lstPins.PushObject(pPin);
        }
    }
    catch (...)
    {
        return caught(__LINE__, "GetPins");
    }
    return ERR_NOERROR;
}

tResult cDataBinding::FindPin(const tChar* strName, dava::ant::iobject_ptr<dava::ant::IObject>& pPin) const
{
    try
    {
        if (strName == nullptr)
        {
            return tResult(ERR_POINTER, "no pin name given", __LINE__, __FILE__, "FindPin");
        }
        tPinPtr pFound;
        const tResult nResult = _d->Find(strName, pFound);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "FindPin", "");
        }
        return pPin.Reset(as_object(pFound));
    }
    catch (...)
    {
        return caught(__LINE__, "FindPin");
    }
}

tResult cDataBinding::ReleasePins()
{
    // Emptied before the references go, in case a pin's end reaches back.
    std::vector<tPinPtr> vecPins;
    vecPins.swap(_d->m_vecPins);
    return ERR_NOERROR;
}

tResult cDataBinding::Disconnect()
{
    try
    {
        // A copy: a pin may register or unregister pins when it is called.
        const std::vector<tPinPtr> vecPins = _d->m_vecPins;
        for (const tPinPtr& pPin : vecPins)
        {
            pPin->Disconnect();
        }
    }
    catch (...)
    {
        return caught(__LINE__, "Disconnect");
    }
    return ERR_NOERROR;
}

tResult cDataBinding::ActivatePins()
{
    try
    {
        const std::vector<tPinPtr> vecPins = _d->m_vecPins;
        for (const tPinPtr& pPin : vecPins)
        {
            const tResult nResult = pPin->SetActive();
            if (nResult.IsFailed())
            {
                // None stays active, the rest is not activated.
                DeactivatePins();
                return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "ActivatePins", "");
            }
        }
    }
    catch (...)
    {
        const tResult nResult = caught(__LINE__, "ActivatePins");
        DeactivatePins();
        return nResult;
    }
    return ERR_NOERROR;
}

tResult cDataBinding::DeactivatePins()
{
    try
    {
        const std::vector<tPinPtr> vecPins = _d->m_vecPins;
        for (const tPinPtr& pPin : vecPins)
        {
            pPin->SetInactive();
        }
    }
    catch (...)
    {
        return caught(__LINE__, "DeactivatePins");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
