/*
 * Keeps named pins and applies operations to them as a group. Pins enter through RegisterPin,
 * whose overloads end in the IPin one, and are held in a named registry that checks names and does
 * the lookups. ActivatePins aims at all or nothing, while Disconnect and DeactivatePins go through
 * the pins without looking at their results.
 */
#include <vexostreaming3/data_binding.h>

#include "../private/bindings/named_registry.h"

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
namespace
{

typedef dava::ant::object_ptr<IPin> tPinPtr;

tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(__FILE__, static_cast<tSize>(nLine),
                                                           strFunction);
}

} // namespace

class cDataBinding::cDataBindingPrivate
    : public vexo_util::d_ptr_impl<cDataBinding, cDataBindingPrivate>
{
public:
    private_implementations::named_registry<IPin> m_oPins;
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
        // The new name is the pattern: "in.*" is refused beside "input",
        // "input" is taken beside "in.*".
        return _d->m_oPins.Register(pPin, "There is already a pin with the name ", "RegisterPin");
    }
    catch (...)
    {
        return caught(__LINE__, "RegisterPin");
    }
}

tResult cDataBinding::RegisterPin(const dava::ant::iobject_ptr<IOutPin>& pPin)
{
    // The temporary tPinPtr holds the pin for the duration of the call, and the cast selects the
    // IPin overload.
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
        // Unregister takes a reference, so null has to be caught before the dereference.
        if (!pPin.Get())
        {
            return ERR_POINTER;
        }
        return _d->m_oPins.Unregister(*pPin.Get());
    }
    catch (...)
    {
        return caught(__LINE__, "UnregisterPin");
    }
}

tResult cDataBinding::GetPins(dava::ant::iobject_enum<IPin>& lstPins) const
{
    try
    {
        _d->m_oPins.PushAll(lstPins);
    }
    catch (...)
    {
        return caught(__LINE__, "GetPins");
    }
    return ERR_NOERROR;
}

tResult cDataBinding::FindPin(const tChar* strName,
                              dava::ant::iobject_ptr<dava::ant::IObject>& pPin) const
{
    try
    {
        // Must come first, as appending a null strName to the message below would be undefined
        // behaviour.
        if (strName == nullptr)
        {
            return tResult(ERR_POINTER, "no pin name given", __LINE__, __FILE__, "FindPin");
        }
        const tPinPtr pFound = _d->m_oPins.Find(strName);
        if (!pFound)
        {
            const std::string strMessage =
                std::string("Unable to find pin with name '") + strName + "'";
            return dava::kiwi::detail::annotate_result(
                tResult(ERR_NOT_FOUND, strMessage.c_str(), __LINE__, __FILE__, "FindPin"), __FILE__,
                __LINE__, "FindPin", "");
        }
        // IPin reaches IObject twice; the conversion takes its item side.
        return pPin.Reset(dava::ant::object_ptr<dava::ant::IObject>(pFound));
    }
    catch (...)
    {
        return caught(__LINE__, "FindPin");
    }
}

tResult cDataBinding::ReleasePins()
{
    _d->m_oPins.Clear();
    return ERR_NOERROR;
}

tResult cDataBinding::Disconnect()
{
    try
    {
        for (const tPinPtr& pPin : _d->m_oPins.Objects())
        {
            // A pin's failed result doesn't stop the loop; an exception does, and the pins after
            // it are then not reached.
            pPin->Disconnect();
        }
    }
    catch (...)
    {
        return caught(__LINE__, "Disconnect");
    }
    return ERR_NOERROR;
}

// If one pin can't be activated, DeactivatePins is run over the whole registry. With pins a, b, c
// and b failing, c is never activated, and SetInactive is called on a, b and c alike, so a pin
// must put up with that call while it is inactive.
tResult cDataBinding::ActivatePins()
{
    try
    {
        for (const tPinPtr& pPin : _d->m_oPins.Objects())
        {
            const tResult nResult = pPin->SetActive();
            if (nResult.IsFailed())
            {
                // None stays active, the rest is not activated.
                DeactivatePins();
                return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__,
                                                           "ActivatePins", "");
            }
        }
    }
    catch (...)
    {
        // Converted before the clean-up, so the caller learns why activation failed and not how
        // deactivation went.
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
        for (const tPinPtr& pPin : _d->m_oPins.Objects())
        {
            // The result is ignored, so a pin that returns a failure doesn't keep the following
            // ones active.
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
