/*
 * Opens a configuration file and checks its bytes before Xerces sees them. OpenRegularFile wraps
 * the file as a source, cLimitedSource wraps that one, and its stream passes each chunk to
 * cLimitedInput::Scan. Scan turns bytes into characters for Character, a state machine that
 * follows just enough markup to count depth, attributes and lines. Once a limit is passed the
 * refusal stays set and the parser finds its input ended, so the caller has to ask IsRefused for
 * the reason. State carries over between chunks, so one cLimitedInput serves one document.
 */
#include <vexoxsdruntime/xml_input_limits.h>

#include <xsd/cxx/xml/string.hxx>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vexo
{
namespace xsd_runtime
{

namespace
{

constexpr const char* s_strCData = "[CDATA[";
// Must equal the length of s_strCData, as it bounds the index into that text.
constexpr std::size_t s_nCData = 7;

bool IsBlank(unsigned int nChar)
{
    return nChar == ' ' || nChar == '\t' || nChar == '\r' || nChar == '\n';
}

/// A regular file's bytes, read without a buffer of its own; reads that a
/// signal interrupts are retried.
class cFileStream final : public xercesc::BinInputStream
{
public:
    // Borrows the descriptor, which cFileSource closes, so the source must outlive its streams.
    explicit cFileStream(int nFile) : m_nFile(nFile) {}

    XMLFilePos curPos() const override { return m_nPosition; }
    XMLSize_t readBytes(XMLByte* const pBuffer, const XMLSize_t nMaximum) override
    {
        for (;;)
        {
            const ssize_t nRead = ::read(m_nFile, pBuffer, nMaximum);
            if (nRead >= 0)
            {
                m_nPosition += static_cast<XMLFilePos>(nRead);
                return static_cast<XMLSize_t>(nRead);
            }
            if (errno != EINTR)
            {
                return 0;
            }
        }
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    int m_nFile;
    XMLFilePos m_nPosition = 0;
};

/// The open file; closed with the source.
class cFileSource final : public xercesc::InputSource
{
public:
    cFileSource(int nFile, const std::string& strSystemId) : m_nFile(nFile)
    {
        const ::xsd::cxx::xml::string oId(strSystemId);
        setSystemId(oId.c_str());
    }
    ~cFileSource() override { ::close(m_nFile); }
    // A copy would close the same descriptor a second time.
    cFileSource(const cFileSource&) = delete;
    cFileSource& operator=(const cFileSource&) = delete;

    // Streams share the descriptor and with it the file offset: a second one goes on reading where
    // the first one stopped.
    xercesc::BinInputStream* makeStream() const override { return new cFileStream(m_nFile); }

private:
    int m_nFile;
};

} // namespace

cLimitedInput::cLimitedInput(std::string strName) : m_strName(std::move(strName)) {}

// Chunks may have any size, even one byte: the encoding test, half a UTF-16 unit and the markup
// state all wait for the next call. After a refusal the loop no longer runs and the result stays
// false.
bool cLimitedInput::Scan(const unsigned char* pBytes, std::size_t nCount)
{
    constexpr std::size_t nFirst = 4096;
    // Filled before the scan, so BeginsWith can answer even if this chunk is refused. With 4000
    // bytes held and 500 coming, 96 are added.
    if (m_strFirst.size() < nFirst)
    {
        m_strFirst.append(reinterpret_cast<const char*>(pBytes),
                          std::min(nCount, nFirst - m_strFirst.size()));
    }
    for (std::size_t nIndex = 0; nIndex < nCount && !m_bRefused; ++nIndex)
    {
        const unsigned char cByte = pBytes[nIndex];
        if (m_eEncoding == Unknown)
        {
            // The first two bytes tell UTF-16 from the rest.
            m_aFirst[m_nFirst++] = cByte;
            if (m_nFirst < 2)
            {
                continue;
            }
            // Without a byte order mark, the place of the zero byte beside the opening '<' tells
            // the order: 3C 00 is little-endian, 00 3C big-endian.
            const bool bLittleMark = m_aFirst[0] == 0xFF && m_aFirst[1] == 0xFE;
            const bool bBigMark = m_aFirst[0] == 0xFE && m_aFirst[1] == 0xFF;
            if (bLittleMark || (m_aFirst[0] == '<' && m_aFirst[1] == 0))
            {
                m_eEncoding = Utf16Little;
            }
            else if (bBigMark || (m_aFirst[0] == 0 && m_aFirst[1] == '<'))
            {
                m_eEncoding = Utf16Big;
            }
            else
            {
                m_eEncoding = Bytes;
            }
            if (bLittleMark || bBigMark)
            {
                // The mark is not part of the markup, so no character is passed on.
                continue;
            }
            if (m_eEncoding == Bytes)
            {
                // Both bytes were held back for the test and still have to be scanned: of "<a",
                // the '<' opens a tag and the 'a' counts a level.
                if (Character(m_aFirst[0]))
                {
                    Character(m_aFirst[1]);
                }
            }
            else
            {
                // Here the two bytes were a single character, the '<' itself.
                Character(m_eEncoding == Utf16Little ? m_aFirst[0] : m_aFirst[1]);
            }
            continue;
        }
        if (m_eEncoding == Bytes)
        {
            Character(cByte);
            continue;
        }
        if (!m_bHalf)
        {
            m_cHalf = cByte;
            m_bHalf = true;
            continue;
        }
        m_bHalf = false;
        // The first byte is the low one in little-endian: 3C 00 gives (0x00 << 8) | 0x3C, a '<'.
        Character(m_eEncoding == Utf16Little ? (static_cast<unsigned int>(cByte) << 8) | m_cHalf
                                             : (static_cast<unsigned int>(m_cHalf) << 8) | cByte);
    }
    return !m_bRefused;
}

// Advances the state machine by one character and returns false only when that character passes a
// limit. It does not test whether the markup is well formed.
bool cLimitedInput::Character(unsigned int nChar)
{
    // Counted ahead of the switch, so that line breaks in comments, values and sections count too.
    if (nChar == '\n')
    {
        ++m_nLine;
    }
    switch (m_eState)
    {
    case Text:
        if (nChar == '<')
        {
            m_eState = TagOpen;
        }
        break;
    case TagOpen:
        if (nChar == '/')
        {
            m_eState = EndTag;
        }
        else if (nChar == '!')
        {
            m_eState = Bang;
            m_nMatched = 0;
        }
        else if (nChar == '?')
        {
            m_eState = Instruction;
            // Cleared so that the '?' of "<?" is not taken for the closing one: "<?>" stays open.
            m_cLast = 0;
        }
        else
        {
            // The first character after '<' opens the element. Level 256 still passes, level 257
            // is refused.
            if (++m_nDepth > g_nMaxElementDepth)
            {
                return Refuse("elements nested deeper than " + std::to_string(g_nMaxElementDepth) +
                              " levels");
            }
            m_nAttributes = 0;
            m_cLast = nChar;
            m_eState = StartTag;
        }
        break;
    case StartTag:
        if (nChar == '"' || nChar == '\'')
        {
            m_cQuote = nChar;
            m_eState = AttributeValue;
        }
        else if (nChar == '>')
        {
            // In "<a/>" the last character noted before '>' is '/', so the level opened at 'a' is
            // closed at once, as no end tag will follow.
            if (m_cLast == '/')
            {
                --m_nDepth;
            }
            m_eState = Text;
        }
        else if (!IsBlank(nChar))
        {
            // Each '=' outside quotes stands for one attribute; one inside a value is met in
            // AttributeValue and not counted. The 1025th is refused.
            if (nChar == '=' && ++m_nAttributes > g_nMaxAttributes)
            {
                return Refuse("an element with more than " + std::to_string(g_nMaxAttributes) +
                              " attributes");
            }
            m_cLast = nChar;
        }
        break;
    case AttributeValue:
        // Only the quote that opened the value closes it, so a '>' or the other kind of quote
        // inside is plain text.
        if (nChar == m_cQuote)
        {
            m_cLast = nChar;
            m_eState = StartTag;
        }
        break;
    case EndTag:
        if (nChar == '>')
        {
            // The depth is unsigned, so an end tag met at 0 must not wrap it around.
            m_nDepth -= m_nDepth != 0 ? 1 : 0;
            m_eState = Text;
        }
        break;
    case Bang:
        // "<!--" opens a comment, "<![CDATA[" a section; the rest declares.
        if (m_nMatched == 0 && nChar == '-')
        {
            // Outside a start tag m_cQuote is free, and here it remembers which opening has begun.
            // Without it, the 'C' of "<!-C" would match the second character of "[CDATA[".
            m_cQuote = '-';
            ++m_nMatched;
        }
        else if (m_nMatched == 1 && m_cQuote == '-' && nChar == '-')
        {
            m_eState = Comment;
            m_nMatched = 0;
        }
        else if (m_nMatched < s_nCData && (m_nMatched == 0 || m_cQuote == '[') &&
                 nChar == static_cast<unsigned char>(s_strCData[m_nMatched]))
        {
            m_cQuote = '[';
            if (++m_nMatched == s_nCData)
            {
                m_eState = CData;
                m_nMatched = 0;
            }
        }
        else
        {
            m_eState = nChar == '>' ? Text : Declaration;
        }
        break;
    case Comment:
    case CData:
        // Counts the run of closing characters, which any other character resets. Both "-->" and
        // "--->" end a comment, but "->" does not, as its run is 1.
        if (nChar == (m_eState == Comment ? '-' : ']'))
        {
            ++m_nMatched;
        }
        else
        {
            if (nChar == '>' && m_nMatched >= 2)
            {
                m_eState = Text;
            }
            m_nMatched = 0;
        }
        break;
    case Declaration:
        if (nChar == '>')
        {
            m_eState = Text;
        }
        break;
    case Instruction:
        if (nChar == '>' && m_cLast == '?')
        {
            m_eState = Text;
        }
        m_cLast = nChar;
        break;
    }
    return true;
}

// Records the refusal with the current line, as in "a.xml:12: an element with more than 1024
// attributes". It returns false so that Character can pass the result straight on.
bool cLimitedInput::Refuse(const std::string& strReason)
{
    m_bRefused = true;
    m_nRefusedLine = m_nLine;
    m_strReason = strReason;
    m_strRefusal = m_strName + ":" + std::to_string(m_nLine) + ": " + strReason;
    return false;
}

// Both arguments are kept by reference and must outlive this source; the limits must outlive its
// streams too.
cLimitedSource::cLimitedSource(xercesc::InputSource& oInner, cLimitedInput& oLimits)
    : m_oInner(oInner), m_oLimits(oLimits)
{
}

// The new stream owns the inner one, and a null inner stream is passed on as null. The counters in
// m_oLimits are not reset here.
xercesc::BinInputStream* cLimitedSource::makeStream() const
{
    xercesc::BinInputStream* pInner = m_oInner.makeStream();
    return pInner != nullptr ? new cLimitedStream(pInner, m_oLimits) : nullptr;
}

cLimitedStream::cLimitedStream(xercesc::BinInputStream* pInner, cLimitedInput& oLimits)
    : m_pInner(pInner), m_oLimits(oLimits)
{
}

// Hands on a chunk whole or not at all: if a limit is passed midway, the bytes ahead of it are
// withheld as well. Returning 0 means end of input to Xerces.
XMLSize_t cLimitedStream::readBytes(XMLByte* const pBuffer, const XMLSize_t nMaximum)
{
    if (m_oLimits.IsRefused())
    {
        return 0;
    }
    const XMLSize_t nCount = m_pInner->readBytes(pBuffer, nMaximum);
    // The bytes that pass a limit never reach the parser: its input ends.
    return m_oLimits.Scan(pBuffer, nCount) ? nCount : 0;
}

std::unique_ptr<xercesc::InputSource> OpenRegularFile(const std::string& strPath,
                                                      std::string& strError)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int nFile = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (nFile < 0)
    {
        strError = strPath + ": " + std::strerror(errno);
        return nullptr;
    }
    // Asks the open descriptor and not the path, so the answer is about the very file that will be
    // read, even if the path is replaced meanwhile.
    struct stat sStat = {};
    if (::fstat(nFile, &sStat) != 0 || !S_ISREG(sStat.st_mode))
    {
        ::close(nFile);
        strError = strPath + ": not a regular file";
        return nullptr;
    }
    // Only the opening had to be non-blocking; for a regular file the flag is taken off again. If
    // the flags cannot be read, they stay as they are.
    const int nFlags = ::fcntl(nFile, F_GETFL);
    if (nFlags >= 0)
    {
        ::fcntl(nFile, F_SETFL, nFlags & ~O_NONBLOCK);
    }
    // A relative path is made absolute for the system id: "conf/a.xml" opened in "/opt/x" becomes
    // "/opt/x/conf/a.xml". If the directory cannot be found out, the path stays as given.
    std::string strSystemId = strPath;
    if (strPath.empty() || strPath[0] != '/')
    {
        char aDirectory[4096];
        if (::getcwd(aDirectory, sizeof(aDirectory)) != nullptr)
        {
            strSystemId = std::string(aDirectory) + "/" + strPath;
        }
    }
    // From here on the source owns the descriptor and closes it when it is destroyed.
    return std::unique_ptr<xercesc::InputSource>(new cFileSource(nFile, strSystemId));
}

} // namespace xsd_runtime
} // namespace vexo
