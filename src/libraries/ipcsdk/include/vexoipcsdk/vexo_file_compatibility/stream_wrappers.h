// Component-model byte streams as the file layer's byte streams. A failed
// read or write throws std::runtime_error with the result's text.
#ifndef VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_STREAM_WRAPPERS_H
#define VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_STREAM_WRAPPERS_H

#include <vexo_file/streams.h>

#include <vexo_dava/interfaces/stream_intf.h>

#include <cstddef>

namespace vexo
{
namespace vexo_file_compatibility
{

class cInputStreamWrapper : public vexo_file::InputStream
{
public:
    explicit cInputStreamWrapper(dava::ant::IInputStream& i_oStream) : m_oStream(i_oStream) {}
    ~cInputStreamWrapper() override = default;

    void read(void* o_pData, size_t i_szSize) override;

private:
    dava::ant::IInputStream& m_oStream;
};

class cOutputStreamWrapper : public vexo_file::OutputStream
{
public:
    explicit cOutputStreamWrapper(dava::ant::IOutputStream& i_oStream) : m_oStream(i_oStream) {}
    ~cOutputStreamWrapper() override = default;

    void write(const void* i_pData, size_t i_szSize) override;

private:
    dava::ant::IOutputStream& m_oStream;
};

} // namespace vexo_file_compatibility
} // namespace vexo

#endif // VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_STREAM_WRAPPERS_H
