/*
 * Computes MD5 digests of byte runs, strings and files, as 16 raw bytes or 32 lowercase hex
 * digits. Input passes through update, which gathers it into 64-byte blocks and hands each full
 * block to transform to be mixed into four state words. Asking for a digest runs finalize, which
 * pads the message, stores the result and closes the object to further input; the same digest can
 * then be read repeatedly. The static helpers run this whole sequence on a temporary object.
 */
#include <vexo_util/std/checksum.h>

#include <vexo_util/core/file.h>

#include <cstring>

namespace vexo_util
{
namespace
{

constexpr tUInt32 kBlockSize = 64;
constexpr tUInt32 kDigestSize = 16;
constexpr tInt kFileBlockSize = 1024;

// Sine-derived additive constants, one per step.
constexpr tUInt32 kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation amounts, four per round.
constexpr tUInt32 kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The first byte sets the single 1 bit that starts the padding; the remaining 63 bytes are zero
// through aggregate initialization.
constexpr tUInt8 kPadding[kBlockSize] = {0x80};

// nBits must lie in 1 to 31, since a shift by 32 is undefined for a 32-bit value. The amounts in
// kShifts run from 4 to 23.
inline tUInt32 RotateLeft(tUInt32 nValue, tUInt32 nBits)
{
    return (nValue << nBits) | (nValue >> (32 - nBits));
}

} // namespace

// Holds the running hash in one of two phases: open, where update accepts data, and finalized,
// where only the digest readers succeed. Only the constructor calls init, so a finalized object
// does not reopen.
class cMD5Checksum::cMD5ChecksumPrivate : public d_ptr_impl<cMD5Checksum, cMD5ChecksumPrivate>
{
public:
    cMD5ChecksumPrivate()
    {
        init();
    }

    tVoid init()
    {
        m_aState[0] = 0x67452301;
        m_aState[1] = 0xefcdab89;
        m_aState[2] = 0x98badcfe;
        m_aState[3] = 0x10325476;
        m_aCount[0] = 0;
        m_aCount[1] = 0;
        std::memset(m_aBuffer, 0, sizeof(m_aBuffer));
        std::memset(m_aDigest, 0, sizeof(m_aDigest));
        m_bFinalized = false;
    }

    tResult update(const tUInt8* pInput, tUInt32 nLength)
    {
        if (m_bFinalized)
        {
            return ERR_INVALID_STATE;
        }
        // Tested before the pointer, so an empty input may come with a null pointer and still
        // succeeds.
        if (nLength == 0)
        {
            return ERR_NOERROR;
        }
        if (pInput == nullptr)
        {
            return ERR_POINTER;
        }

        // The fill level of m_aBuffer is not stored but derived from the bit count: bytes so far
        // modulo 64. It must be read before the count is raised below.
        tUInt32 nIndex = (m_aCount[0] >> 3) & (kBlockSize - 1);
        // The bit count is 64 bits wide, kept as two words.
        const tUInt32 nBitsLow = nLength << 3;
        m_aCount[0] += nBitsLow;
        // An unsigned sum smaller than its addend has wrapped, so a carry goes to the high word.
        if (m_aCount[0] < nBitsLow)
        {
            ++m_aCount[1];
        }
        // These are the three bits that the shift by 3 pushed out of the low word. For nLength
        // 0x20000000 the low part is 0 and this adds 1.
        m_aCount[1] += nLength >> 29;

        const tUInt32 nPartLength = kBlockSize - nIndex;
        tUInt32 nPos = 0;
        // With 40 bytes buffered and 100 arriving, 24 complete the first block, the next 64 are
        // transformed straight from the input, and the last 12 are buffered.
        if (nLength >= nPartLength)
        {
            std::memcpy(&m_aBuffer[nIndex], pInput, nPartLength);
            transform(m_aState, m_aBuffer);
            for (nPos = nPartLength; nLength - nPos >= kBlockSize; nPos += kBlockSize)
            {
                transform(m_aState, &pInput[nPos]);
            }
            nIndex = 0;
        }
        // Fewer than 64 bytes remain here. If no block was completed, nPos is still 0 and the
        // input is appended behind the bytes already buffered.
        std::memcpy(&m_aBuffer[nIndex], &pInput[nPos], nLength - nPos);
        return ERR_NOERROR;
    }

    tVoid finalize()
    {
        if (m_bFinalized)
        {
            return;
        }
        tUInt8 aBits[8];
        // The length must be captured before padding, because update counts the padding bytes as
        // well.
        encode(aBits, m_aCount, 8);

        // Pad to 56 bytes modulo 64, then append the length in bits.
        const tUInt32 nIndex = (m_aCount[0] >> 3) & (kBlockSize - 1);
        // The result is 1 to 64, so kPadding is long enough and at least the 0x80 byte is added.
        // An index of 10 gives 46; an index of 60 gives 60, which runs through the next block up
        // to its byte 56.
        const tUInt32 nPadLength = (nIndex < 56) ? (56 - nIndex) : (120 - nIndex);
        update(kPadding, nPadLength);
        // These 8 bytes fill the block exactly, so update runs the last transform before the state
        // is read out.
        update(aBits, 8);

        encode(m_aDigest, m_aState, kDigestSize);
        // Leave no message bytes behind.
        std::memset(m_aBuffer, 0, sizeof(m_aBuffer));
        // Set last, since update refuses input once this flag is true and the padding goes through
        // update.
        m_bFinalized = true;
    }

    tResult raw_digest(tUInt8* pDigest) const
    {
        if (!m_bFinalized)
        {
            return ERR_INVALID_STATE;
        }
        std::memcpy(pDigest, m_aDigest, kDigestSize);
        return ERR_NOERROR;
    }

    tResult hex_digest(cString& strDigest) const
    {
        if (!m_bFinalized)
        {
            return ERR_INVALID_STATE;
        }
        static const tChar kHexDigits[] = "0123456789abcdef";
        tChar aText[kDigestSize * 2 + 1];
        for (tUInt32 i = 0; i < kDigestSize; ++i)
        {
            // The high half of the byte comes first, so 0x3f becomes "3f".
            aText[2 * i] = kHexDigits[m_aDigest[i] >> 4];
            aText[2 * i + 1] = kHexDigits[m_aDigest[i] & 0x0f];
        }
        aText[kDigestSize * 2] = '\0';
        strDigest = aText;
        return ERR_NOERROR;
    }

    tResult calc_file(const cFilename& oFilename)
    {
        cFile oFile;
        if (oFile.Open(oFilename, cFile::OM_Read).IsFailed())
        {
            return ERR_OPEN_FAILED;
        }
        tUInt8 aBlock[kFileBlockSize];
        while (!oFile.IsEof())
        {
            const tInt nRead = oFile.Read(aBlock, kFileBlockSize);
            if (nRead <= 0)
            {
                break;
            }
            update(aBlock, static_cast<tUInt32>(nRead));
        }
        oFile.Close();
        return ERR_NOERROR;
    }

    // Mixes one 64-byte block into aState. It touches no members, so update can pass either
    // m_aBuffer or a position inside the caller's input.
    static tVoid transform(tUInt32 aState[4], const tUInt8* pBlock)
    {
        tUInt32 aWords[16];
        decode(aWords, pBlock, kBlockSize);

        tUInt32 a = aState[0];
        tUInt32 b = aState[1];
        tUInt32 c = aState[2];
        tUInt32 d = aState[3];
        for (tUInt32 i = 0; i < 64; ++i)
        {
            const tUInt32 nRound = i / 16;
            tUInt32 f = 0;
            tUInt32 g = 0;
            switch (nRound)
            {
            case 0:
                f = (b & c) | (~b & d);
                // g picks the message word for the step. Each round visits all 16 words once in
                // its own order: round 1 starts with 1, 6, 11 and round 2 with 5, 8, 11.
                g = i;
                break;
            case 1:
                f = (b & d) | (c & ~d);
                g = (5 * i + 1) % 16;
                break;
            case 2:
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
                break;
            default:
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
                break;
            }
            const tUInt32 nRotated = RotateLeft(a + f + kSineTable[i] + aWords[g], kShifts[nRound][i % 4]);
            // The four variables shift by one place per step; b must be copied to c before it
            // receives its new value.
            a = d;
            d = c;
            c = b;
            b = b + nRotated;
        }
        // The block's result is added to the earlier state rather than replacing it, which chains
        // the blocks together. Overflow wraps modulo 2^32 as intended.
        aState[0] += a;
        aState[1] += b;
        aState[2] += c;
        aState[3] += d;
    }

    // Words to bytes, little endian; nLength counts bytes (a multiple of 4).
    static tVoid encode(tUInt8* pOutput, const tUInt32* pInput, tUInt32 nLength)
    {
        for (tUInt32 i = 0, j = 0; j < nLength; ++i, j += 4)
        {
            pOutput[j] = static_cast<tUInt8>(pInput[i] & 0xff);
            pOutput[j + 1] = static_cast<tUInt8>((pInput[i] >> 8) & 0xff);
            pOutput[j + 2] = static_cast<tUInt8>((pInput[i] >> 16) & 0xff);
            pOutput[j + 3] = static_cast<tUInt8>((pInput[i] >> 24) & 0xff);
        }
    }

    // Bytes to words, little endian; nLength counts bytes (a multiple of 4).
    static tVoid decode(tUInt32* pOutput, const tUInt8* pInput, tUInt32 nLength)
    {
        for (tUInt32 i = 0, j = 0; j < nLength; ++i, j += 4)
        {
            // Each byte is widened before shifting, so the top byte cannot land in the sign bit of
            // an int. Assembling by shifts gives the same words on any host byte order.
            pOutput[i] = static_cast<tUInt32>(pInput[j]) | (static_cast<tUInt32>(pInput[j + 1]) << 8) |
                         (static_cast<tUInt32>(pInput[j + 2]) << 16) |
                         (static_cast<tUInt32>(pInput[j + 3]) << 24);
        }
    }

private:
    tUInt32 m_aState[4];
    // Message length in bits, low word first; encode relies on that order to write the 64-bit
    // length little endian.
    tUInt32 m_aCount[2];
    tUInt8 m_aBuffer[kBlockSize];
    tUInt8 m_aDigest[kDigestSize];
    tBool m_bFinalized;
};

cMD5Checksum::cMD5Checksum()
{
    _d = new cMD5ChecksumPrivate();
    _d->Set_p(this);
}

cMD5Checksum::~cMD5Checksum()
{
}

tResult cMD5Checksum::Update(const tUInt8* pData, tUInt32 nLength)
{
    return _d->update(pData, nLength);
}

tResult cMD5Checksum::Digest(cString& strDigest)
{
    strDigest.Clear();
    _d->finalize();
    return _d->hex_digest(strDigest);
}

tResult cMD5Checksum::Digest(tUInt8* pDigest)
{
    // Checked before finalize, so a call with a null pointer leaves the object open for more
    // input. The buffer must have room for 16 bytes.
    if (pDigest == nullptr)
    {
        return ERR_POINTER;
    }
    _d->finalize();
    return _d->raw_digest(pDigest);
}

tResult cMD5Checksum::CalcFile(const cFilename& oFilename, cString& strDigest)
{
    cMD5Checksum oChecksum;
    const tResult nResult = oChecksum._d->calc_file(oFilename);
    // If the file cannot be opened, the function returns here and strDigest keeps its earlier
    // content.
    if (nResult.IsFailed())
    {
        return nResult;
    }
    return oChecksum.Digest(strDigest);
}

tResult cMD5Checksum::CalcFile(const cFilename& oFilename, tUInt8* pDigest)
{
    cMD5Checksum oChecksum;
    const tResult nResult = oChecksum._d->calc_file(oFilename);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    return oChecksum.Digest(pDigest);
}

tResult cMD5Checksum::CalcString(const cString& strText, cString& strDigest)
{
    cMD5Checksum oChecksum;
    const tResult nResult = oChecksum.Update(reinterpret_cast<const tUInt8*>(strText.GetPtr()),
                                             static_cast<tUInt32>(strText.GetLength()));
    if (nResult.IsFailed())
    {
        return nResult;
    }
    return oChecksum.Digest(strDigest);
}

tResult cMD5Checksum::CalcString(const cString& strText, tUInt8* pDigest)
{
    cMD5Checksum oChecksum;
    const tResult nResult = oChecksum.Update(reinterpret_cast<const tUInt8*>(strText.GetPtr()),
                                             static_cast<tUInt32>(strText.GetLength()));
    if (nResult.IsFailed())
    {
        return nResult;
    }
    return oChecksum.Digest(pDigest);
}

} // namespace vexo_util
