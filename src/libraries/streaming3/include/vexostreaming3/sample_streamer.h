// What every older streamer keeps: its name, the stream type it announces
// or expects, and the pin it is registered with.
#ifndef VEXOSTREAMING3_SAMPLE_STREAMER_H
#define VEXOSTREAMING3_SAMPLE_STREAMER_H

#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{

template <typename INTERFACE, typename PINTYPE>
class sample_streamer : public INTERFACE
{
public:
    /// Derived streamers leave their pin in their own destructor already:
    /// the pin may end the streaming through them.
    virtual ~sample_streamer() { ResetPin(); }

    /// Leaves the pin it is registered with, if any.
    tVoid ResetPin()
    {
        if (m_poPin)
        {
            m_poPin->UnregisterStreamer(*this);
            m_poPin.Reset();
        }
    }

    /// Leaves its pin and registers with @p pPin, which it keeps also when
    /// the registration fails; a null pin leaves it without.
    tVoid ResetPin(const dava::ant::object_ptr<PINTYPE>& pPin)
    {
        ResetPin();
        if (pPin)
        {
            pPin->RegisterStreamer(*this);
            m_poPin = pPin;
        }
    }

    tVoid SetName(const tChar* strName) { m_strName = strName != nullptr ? strName : ""; }
    tResult GetName(base::ant::IString&& strName) const { return strName.Set(m_strName.c_str()); }

    /// Keeps a copy of @p pType as the expected type; an empty pointer removes it.
    tResult SetType(const dava::ant::iobject_ptr<const IStreamType>& pType)
    {
        if (pType.Get() == nullptr)
        {
            m_pStreamType.Reset();
            return ERR_NOERROR;
        }
        dava::ant::object_ptr<const IStreamType> pCopy = dava::ant::make_object_ptr<cStreamType>(*pType.Get());
        if (!pCopy)
        {
            return ERR_MEMORY;
        }
        m_pStreamType = pCopy;
        return ERR_NOERROR;
    }

    tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pType) const override
    {
        return pType.Reset(m_pStreamType);
    }

protected:
    std::string m_strName;
    dava::ant::object_ptr<const IStreamType> m_pStreamType;
    dava::ant::object_ptr<PINTYPE> m_poPin;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_STREAMER_H
