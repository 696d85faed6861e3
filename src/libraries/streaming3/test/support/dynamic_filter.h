// A filter of the mixins that also makes pins and binding objects on
// request (IDynamicDataBinding, IDynamicInterfaceBinding): each request is
// journalled ("flt.RequestPin(in:video)", "flt.RequestBindingObject(
// client:clock)"), makes the object, registers it with the filter and hands
// it back, unless the filter is told to refuse or throw.
//
//     auto pFilter = make_object_ptr<cDynamicFilter>("flt", pJournal);
//     pFilter->RefuseRequests(tResult(ERR_FAILED));   // from now on
//
// Binding objects are the recording ones (recording_binding_objects.h), of
// the interface the binding type names.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_DYNAMIC_FILTER_H
#define VEXOSTREAMING3_TEST_SUPPORT_DYNAMIC_FILTER_H

#include "call_journal.h"
#include "mixin_filter.h"
#include "recording_binding_objects.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

class cDynamicFilter
    : public vexo::dava::catwo::object<vexo::streaming::ant::IDynamicDataBinding,
                                       vexo::streaming::ant::IDynamicInterfaceBinding, cMixinFilter>
{
public:
    typedef vexo::streaming::ant::IStreamType IStreamType;
    typedef vexo::streaming::ant::IBindingType IBindingType;
    template <typename T>
    using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;

    explicit cDynamicFilter(const char* strName, tCallJournal pJournal = nullptr)
    {
        SetName(strName);
        SetJournal(std::move(pJournal));
    }

    tResult RequestPin(const tChar* strName, const iobject_ptr<const IStreamType>& pType,
                       iobject_ptr<vexo::streaming::ant::IInPin>& pInPin) override
    {
        return MakePin("in", strName, pType, pInPin,
                       [&](tResult* pResult) { return AddInPin(strName, pResult); });
    }

    tResult RequestPin(const tChar* strName, const iobject_ptr<const IStreamType>& pType,
                       iobject_ptr<vexo::streaming::ant::IOutPin>& pOutPin) override
    {
        return MakePin("out", strName, pType, pOutPin,
                       [&](tResult* pResult) { return AddOutPin(strName, pResult); });
    }

    tResult
    RequestBindingObject(const tChar* strName, const iobject_ptr<const IBindingType>& pType,
                         iobject_ptr<vexo::streaming::ant::IBindingClient>& pClient) override
    {
        return MakeBindingObject<cRecordingBindingClient>("client", strName, pType, pClient);
    }

    tResult
    RequestBindingObject(const tChar* strName, const iobject_ptr<const IBindingType>& pType,
                         iobject_ptr<vexo::streaming::ant::IBindingServer>& pServer) override
    {
        return MakeBindingObject<cRecordingBindingServer>("server", strName, pType, pServer);
    }

    /// Every request gives @p nResult from now on and makes nothing; a
    /// success makes again.
    void RefuseRequests(const tResult& nResult) { m_nRefusal = nResult; }
    /// Every request throws a standard exception from now on.
    void ThrowOnRequests(bool bThrow) { m_bThrow = bThrow; }

    /// The stream types the pin requests came with, in order; null for a
    /// request without one.
    const std::vector<const IStreamType*>& RequestedStreamTypes() const { return m_vecStreamTypes; }

private:
    tResult Answer(const std::string& strCall)
    {
        journal_call(Journal(), *this, strCall);
        if (m_bThrow)
        {
            throw std::runtime_error("request thrown");
        }
        return m_nRefusal;
    }

    template <typename INTERFACE, typename MAKE>
    tResult MakePin(const char* strKind, const tChar* strName,
                    const iobject_ptr<const IStreamType>& pType, iobject_ptr<INTERFACE>& pPin,
                    MAKE fnMake)
    {
        const tResult nRefusal =
            Answer("RequestPin(" + std::string(strKind) + ":" + std::string(strName) + ")");
        m_vecStreamTypes.push_back(pType.Get());
        if (nRefusal.IsFailed())
        {
            return nRefusal;
        }
        tResult nResult;
        const auto pMade = fnMake(&nResult);
        return nResult.IsFailed() ? nResult
                                  : pPin.Reset(vexo::dava::ant::object_ptr<INTERFACE>(pMade));
    }

    template <typename OBJECT, typename INTERFACE>
    tResult MakeBindingObject(const char* strKind, const tChar* strName,
                              const iobject_ptr<const IBindingType>& pType,
                              iobject_ptr<INTERFACE>& pObject)
    {
        const tResult nRefusal =
            Answer("RequestBindingObject(" + std::string(strKind) + ":" + strName + ")");
        if (nRefusal.IsFailed())
        {
            return nRefusal;
        }
        std::string strInterface;
        if (pType.Get() != nullptr)
        {
            pType->GetInterfaceID(vexo::base::ant::vexo_string<std::string>(&strInterface));
        }
        const auto pMade =
            vexo::dava::ant::make_object_ptr<OBJECT>(strName, strInterface.c_str(), Journal());
        const tResult nResult = RegisterBindingObject(
            vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingObject>(pMade));
        return nResult.IsFailed() ? nResult
                                  : pObject.Reset(vexo::dava::ant::object_ptr<INTERFACE>(pMade));
    }

    tResult m_nRefusal;
    bool m_bThrow = false;
    std::vector<const IStreamType*> m_vecStreamTypes;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_DYNAMIC_FILTER_H
