// The bounds every Xerces parse of a configuration file keeps, checked on
// the bytes before the parser gets them: elements nest at most
// g_nMaxElementDepth levels and carry at most g_nMaxAttributes attributes,
// as the parser's cost grows with the square of both. Beyond, the input
// ends where the limit is passed, and the refusal names the file, the line
// and the limit. Only a regular file is opened, without blocking, so that a
// FIFO or a device never stalls the reader.
//
//   cLimitedInput oLimits(strPath);
//   std::unique_ptr<xercesc::InputSource> pFile = OpenRegularFile(strPath, strError);
//   cLimitedSource oSource(*pFile, oLimits);
//   ... parse oSource ...; if (oLimits.IsRefused()) { oLimits.GetRefusal() ... }
#ifndef VEXOXSDRUNTIME_XML_INPUT_LIMITS_H
#define VEXOXSDRUNTIME_XML_INPUT_LIMITS_H

#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vexo
{
namespace xsd_runtime
{

/// Elements nest at most this many levels (the root is level 1).
constexpr unsigned int g_nMaxElementDepth = 256;
/// An element carries at most this many attributes (namespace
/// declarations included).
constexpr unsigned int g_nMaxAttributes = 1024;

/// Follows the markup of a document as its bytes pass (UTF-8 and other
/// encodings that keep ASCII as it is, and UTF-16 of either byte order):
/// the element depth, the attributes of the open start tag and the line.
class cLimitedInput
{
public:
    /// @p strName names the document in the refusal.
    explicit cLimitedInput(std::string strName);

    /// Scans @p nCount bytes; false, and from then on always false, when
    /// they pass a limit.
    bool Scan(const unsigned char* pBytes, std::size_t nCount);

    bool IsRefused() const { return m_bRefused; }
    /// "<name>:<line>: ..." of the limit that was passed.
    const std::string& GetRefusal() const { return m_strRefusal; }
    /// The line (from 1) where the limit was passed.
    std::uint64_t GetRefusedLine() const { return m_nRefusedLine; }
    /// The text of the refusal without name and line.
    const std::string& GetReason() const { return m_strReason; }
    /// Whether the first 4 KiB scanned hold @p strText.
    bool BeginsWith(const char* strText) const
    {
        return m_strFirst.find(strText) != std::string::npos;
    }

private:
    enum tState
    {
        Text,
        TagOpen,
        StartTag,
        AttributeValue,
        EndTag,
        Bang,
        Comment,
        CData,
        Declaration,
        Instruction
    };
    enum tEncoding
    {
        Unknown,
        Bytes,
        Utf16Little,
        Utf16Big
    };

    bool Character(unsigned int nChar);
    bool Refuse(const std::string& strReason);

    std::string m_strName;
    std::string m_strFirst;
    tEncoding m_eEncoding = Unknown;
    unsigned char m_aFirst[2] = {0, 0};
    std::size_t m_nFirst = 0;
    bool m_bHalf = false;
    unsigned char m_cHalf = 0;
    tState m_eState = Text;
    unsigned int m_nDepth = 0;
    unsigned int m_nAttributes = 0;
    unsigned int m_cQuote = 0;
    unsigned int m_cLast = 0;
    /// Of "--" or "[CDATA[" after "<!", or of "-->", "]]>", "?>".
    std::size_t m_nMatched = 0;
    std::uint64_t m_nLine = 1;
    bool m_bRefused = false;
    std::string m_strRefusal;
    std::string m_strReason;
    std::uint64_t m_nRefusedLine = 0;
};

/// An input source whose stream passes the inner one's bytes through a
/// cLimitedInput and ends where a limit is passed.
class cLimitedSource final : public xercesc::InputSource
{
public:
    cLimitedSource(xercesc::InputSource& oInner, cLimitedInput& oLimits);

    xercesc::BinInputStream* makeStream() const override;
    const XMLCh* getEncoding() const override { return m_oInner.getEncoding(); }
    const XMLCh* getPublicId() const override { return m_oInner.getPublicId(); }
    const XMLCh* getSystemId() const override { return m_oInner.getSystemId(); }
    bool getIssueFatalErrorIfNotFound() const override
    {
        return m_oInner.getIssueFatalErrorIfNotFound();
    }

private:
    xercesc::InputSource& m_oInner;
    cLimitedInput& m_oLimits;
};

/// A stream over another, through a cLimitedInput.
class cLimitedStream final : public xercesc::BinInputStream
{
public:
    /// Takes @p pInner.
    cLimitedStream(xercesc::BinInputStream* pInner, cLimitedInput& oLimits);

    XMLFilePos curPos() const override { return m_pInner->curPos(); }
    XMLSize_t readBytes(XMLByte* const pBuffer, const XMLSize_t nMaximum) override;
    const XMLCh* getContentType() const override { return m_pInner->getContentType(); }
    const XMLCh* getEncoding() const override { return m_pInner->getEncoding(); }

private:
    std::unique_ptr<xercesc::BinInputStream> m_pInner;
    cLimitedInput& m_oLimits;
};

/**
 * The local file @p strPath as an input source, opened without blocking and
 * only when it is a regular file; its system id is the path. Null, with
 * @p strError "<path>: ...", when it cannot be opened or is no regular file.
 */
std::unique_ptr<xercesc::InputSource> OpenRegularFile(const std::string& strPath,
                                                      std::string& strError);

} // namespace xsd_runtime
} // namespace vexo

#endif // VEXOXSDRUNTIME_XML_INPUT_LIMITS_H
