// What the protocol tests share: bytes built field by field, messages
// written into a message buffer, and a receiver that notes what a reader
// delivers as lines of text.
#ifndef VEXOIPCSDK_TEST_PROTOCOL_TEST_SUPPORT_H
#define VEXOIPCSDK_TEST_PROTOCOL_TEST_SUPPORT_H

#include "adapter_test_support.h"

#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_reader.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vexoipcsdk_test
{

/// Appends little-endian words, bytes and texts.
class cBytes
{
public:
    cBytes& U32(uint32_t nValue)
    {
        for (int nByte = 0; nByte < 4; ++nByte)
        {
            m_vecBytes.push_back(static_cast<uint8_t>(nValue >> (8 * nByte)));
        }
        return *this;
    }
    cBytes& U8(uint8_t nValue)
    {
        m_vecBytes.push_back(nValue);
        return *this;
    }
    /// The characters as they are, no length, no NUL.
    cBytes& Raw(const std::string& strText)
    {
        m_vecBytes.insert(m_vecBytes.end(), strText.begin(), strText.end());
        return *this;
    }
    cBytes& Raw(const Bytes& vecBytes)
    {
        m_vecBytes.insert(m_vecBytes.end(), vecBytes.begin(), vecBytes.end());
        return *this;
    }
    /// A protocol string: L = 0 for the empty text.
    cBytes& Text(const std::string& strText)
    {
        if (strText.empty())
        {
            return U32(0);
        }
        return U32(static_cast<uint32_t>(strText.size() + 1)).Raw(strText).U8(0);
    }
    /// A DAT-file string: L = characters + 1 always.
    cBytes& FileText(const std::string& strText)
    {
        return U32(static_cast<uint32_t>(strText.size() + 1)).Raw(strText).U8(0);
    }
    const Bytes& Get() const { return m_vecBytes; }
    operator const Bytes&() const { return m_vecBytes; }

private:
    Bytes m_vecBytes;
};

/// The bytes that @p fnWrite writes as one message into a message buffer;
/// throws when writing fails.
inline Bytes message_of(const std::function<tResult(vexo::dava::ant::IOutputStream&)>& fnWrite)
{
    auto pBuffer = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
    pBuffer->OpenMessage();
    const tResult nResult = fnWrite(*pBuffer);
    if (nResult.IsFailed())
    {
        throw std::runtime_error(nResult.GetDescription());
    }
    pBuffer->CloseMessage();
    return pBuffer->GetBytes();
}

/// Notes every delivery as a line: "welcome", "stream <i> '<name>' <meta
/// type or ->", "type <i> <meta type>", "sample <i> <time ns> <bytes>",
/// "trigger <i>". A receiver call fails when told to.
class cNotingReceiver : public vexo::ipc::ant::detail::IMessageReceiver
{
public:
    tResult OnWelcome() override { return Note("welcome"); }
    tResult OnStream(tSize nIndex, const std::string& strName,
                     const dava::ant::object_ptr<streaming::ant::IStreamType>& pType) override
    {
        return Note("stream " + std::to_string(nIndex) + " '" + strName + "' " +
                    (pType ? meta_type_name(*pType) : std::string("-")));
    }
    tResult OnStreamType(tSize nIndex, const dava::ant::object_ptr<streaming::ant::IStreamType>& pType) override
    {
        m_vecTypes.push_back(pType);
        return Note("type " + std::to_string(nIndex) + " " + meta_type_name(*pType));
    }
    tVoid OnSampleBegin() override {}
    tResult OnSample(tSize nIndex, const dava::ant::object_ptr<streaming::ant::ISample>& pSample) override
    {
        const tSampleContent sContent = sample_content(*pSample, {});
        std::string strData(sContent.oData.begin(), sContent.oData.end());
        return Note("sample " + std::to_string(nIndex) + " " + std::to_string(sContent.nTimeNs) + " " + strData);
    }
    tResult OnTrigger(tSize nIndex) override { return Note("trigger " + std::to_string(nIndex)); }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.clear();
    }
    /// The types of the messages 1 and 4 so far.
    std::vector<dava::ant::object_ptr<streaming::ant::IStreamType>> m_vecTypes;

private:
    tResult Note(const std::string& strLine)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.push_back(strLine);
        return ERR_NOERROR;
    }

    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecLines;
};

} // namespace vexoipcsdk_test

#endif // VEXOIPCSDK_TEST_PROTOCOL_TEST_SUPPORT_H
