// The pin registry of a filter or graph, and the mixin that answers
// IDataBinding with it:
//
//     class cMyFilter : public runtime_behaviour<interface_binding<
//                           data_binding<named_graph_object<IFilter>>>> ...
//
//     RegisterPin(object_ptr<IInPin>(make_object_ptr<cInPin>("video")));
//     object_ptr<IInPin> pPin;
//     pFilter->FindPin("vid.*", pPin);        // a pattern, matched whole
//
// Pins are kept in registration order and found by their current name. A
// requested name is a case-sensitive regular expression that must match
// the whole name; the first pin that matches is found. No lock: the owner
// registers its pins while it is built and switches them in its state
// changes.
#ifndef VEXOSTREAMING3_DATA_BINDING_H
#define VEXOSTREAMING3_DATA_BINDING_H

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/pin_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cDataBinding
{
public:
    cDataBinding();
    /// Drops the references to the pins; they stay connected.
    virtual ~cDataBinding();

    cDataBinding(const cDataBinding&) = delete;
    cDataBinding& operator=(const cDataBinding&) = delete;

    /**
     * Appends @p pPin. ERR_POINTER for an empty pointer; ERR_RESOURCE_IN_USE
     * "There is already a pin with the name '%s' registered." when the new
     * pin's name, taken as a pattern, matches a registered pin.
     */
    virtual tResult RegisterPin(const dava::ant::iobject_ptr<IPin>& pPin);
    /// Removes the first pin whose name equals that of @p pPin exactly;
    /// ERR_NOT_FOUND without one. The pin is neither deactivated nor
    /// disconnected.
    virtual tResult UnregisterPin(const dava::ant::iobject_ptr<IPin>& pPin);
    /**
     * Activates the pins in registration order. When one refuses, the pins
     * are deactivated again (through DeactivatePins), the remaining ones are
     * not activated and that pin's failure is returned.
     */
    virtual tResult ActivatePins();
    /// Deactivates every pin; their failures are not reported.
    virtual tResult DeactivatePins();

    /// Through the virtual RegisterPin.
    tResult RegisterPin(const dava::ant::iobject_ptr<IOutPin>& pPin);
    tResult RegisterPin(const dava::ant::iobject_ptr<IInPin>& pPin);

    /// Appends the pins to @p lstPins, which is not cleared first.
    tResult GetPins(dava::ant::iobject_enum<IPin>& lstPins) const;
    /// The first pin whose name @p strName matches as a whole; ERR_NOT_FOUND
    /// "Unable to find pin with name '%s'" when none does.
    tResult FindPin(const tChar* strName, dava::ant::iobject_ptr<dava::ant::IObject>& pPin) const;
    /// Forgets every pin without disconnecting or deactivating it.
    tResult ReleasePins();
    /// Disconnects every pin; their failures are not reported.
    tResult Disconnect();

private:
    class cDataBindingPrivate;
    vexo_util::d_ptr<cDataBinding, cDataBindingPrivate> _d;
};

/// Answers IDataBinding through its cDataBinding base. @p T is the next
/// mixin of the stack or an interface.
template <typename T>
class data_binding : public dava::catwo::object<IDataBinding, T>, public cDataBinding
{
public:
    data_binding() = default;

    tResult GetPins(dava::ant::iobject_enum<IPin>& lstPins) const override
    {
        return cDataBinding::GetPins(lstPins);
    }

    tResult FindPin(const tChar* strName,
                    dava::ant::iobject_ptr<dava::ant::IObject>& pPin) const override
    {
        return cDataBinding::FindPin(strName, pPin);
    }
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_DATA_BINDING_H
