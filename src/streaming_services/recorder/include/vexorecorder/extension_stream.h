// The output stream through which a recording file's signal handlers write
// one extension of the DAT file: what is written is the extension's data,
// in the order of the writes; releasing the stream ends the extension.
//
//     object_ptr<IOutputStream> pStream =
//         make_object_ptr<cExtensionStream>(oWriter.getExtensionStream("notes", 0, 0, 0));
//     pStream->Write(strText.data(), strText.size(), nullptr);
//
// Release it, and write no more, before the file's writer closes; a write
// after that fails with ERR_INVALID_STATE. No lock: one user at a time.
#ifndef VEXORECORDER_EXTENSION_STREAM_H
#define VEXORECORDER_EXTENSION_STREAM_H

#include <vexo_file/streams.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace recorder
{

class cExtensionStream : public dava::catwo::object<dava::ant::IOutputStream>
{
public:
    /// @p strFileName, the DAT file's, goes into the text of a failed
    /// write.
    explicit cExtensionStream(const std::shared_ptr<vexo_file::OutputStream>& pStream,
                              const vexo_util::cFilename& strFileName = vexo_util::cFilename());

    /// Writes the @p i_szSize bytes and stores @p i_szSize in @p o_pWritten
    /// when it is given. A failure of the file layer is ERR_FAILED with its
    /// text (a failed write with the file and the system's reason);
    /// ERR_INVALID_STATE once the writer has finished the file.
    tResult Write(const tVoid* i_pBuffer, tSize i_szSize, tSize* o_pWritten) override;

private:
    std::shared_ptr<vexo_file::OutputStream> m_pStream;
    vexo_util::cFilename m_strFileName;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_EXTENSION_STREAM_H
