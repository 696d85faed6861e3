// The component model's byte streams: an input side, an output side and a
// seekable stream that is both. Their slots are called across deliverable
// borders: their order must never change.
#ifndef VEXO_DAVA_INTERFACES_STREAM_INTF_H
#define VEXO_DAVA_INTERFACES_STREAM_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class IInputStream : public IObject
{
public:
    VEXO_DAVA_IID(IInputStream, "input_stream.ant.dava.vexo.iid");

    /**
     * Reads up to @p i_szSize bytes. With @p o_pRead a short read succeeds
     * and reports the count; without it a read is all or nothing.
     * Const, yet it moves the stream's position.
     */
    virtual tResult Read(tVoid* o_pBuffer, tSize i_szSize, tSize* o_pRead) const = 0;

protected:
    ~IInputStream() = default;
};

class IOutputStream : public IObject
{
public:
    VEXO_DAVA_IID(IOutputStream, "output_stream.ant.dava.vexo.iid");

    virtual tResult Write(const tVoid* i_pBuffer, tSize i_szSize, tSize* o_pWritten) = 0;

protected:
    ~IOutputStream() = default;
};

/// A seekable stream; it reaches IObject through IInputStream.
class IStream : public IInputStream, public IOutputStream
{
public:
    VEXO_DAVA_IID(IStream, "stream.ant.dava.vexo.iid");
    typedef IInputStream hierarchy_type;

    enum tSeekOrigin
    {
        SO_Begin = 0,
        SO_Current = 1,
        SO_End = 2
    };

    /// Byte order of the host: 1 little endian, 2 big endian.
    static const tUInt8 m_ui8PlatformByteOrder;

    /// SO_End counts backwards from the last byte: offset 0 is end - 1.
    /// The position is clamped to [0, end].
    virtual tResult Seek(vexo_util::tFilePos i_nOffset, tSeekOrigin i_eOrigin,
                         vexo_util::tFilePos* o_pPosition) const = 0;
    virtual tResult Reset() = 0;
    virtual tResult Flush() = 0;

protected:
    ~IStream() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_STREAM_INTF_H
