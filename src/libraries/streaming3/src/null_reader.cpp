/*
 * Acts as a reader that takes part in streaming but never delivers a sample. Setup and stream
 * calls succeed without effect, requests for data answer ERR_EMPTY, and the name is the one thing
 * it stores. Stream errors are logged under that name.
 */
#include <vexostreaming3/null_reader.h>

#include <vexobase/error_handler.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace kiwi
{

class cNullReader::cImplementation
{
public:
    std::string m_strName;
};

cNullReader::cNullReader() : m_pImplementation(new cImplementation()) {}

// Defaulted here, where cImplementation is a complete type.
cNullReader::~cNullReader() = default;

tVoid cNullReader::SetName(const tChar* strName)
{
    // Null becomes an empty name, as a std::string must not be assigned from a null pointer.
    m_pImplementation->m_strName = strName != nullptr ? strName : "";
}

tResult cNullReader::GetName(base::ant::IString&& strName)
{
    return strName.Set(m_pImplementation->m_strName.c_str());
}

tResult cNullReader::SetType(const dava::ant::iobject_ptr<const ant::IStreamType>&)
{
    return ERR_NOERROR;
}

// SetType keeps nothing, so there is no type to hand out.
tResult cNullReader::GetType(dava::ant::iobject_ptr<const ant::IStreamType>&) const
{
    return ERR_NOT_SUPPORTED;
}

tResult cNullReader::BeginStreaming(ant::ISampleStream&)
{
    return ERR_NOERROR;
}

tResult cNullReader::EndStreaming()
{
    return ERR_NOERROR;
}

tResult cNullReader::SetStreamerPin(const dava::ant::iobject_ptr<flash::IStreamerPin>&)
{
    return ERR_NOERROR;
}

tResult cNullReader::GetNextSample(dava::ant::iobject_ptr<const ant::ISample>&)
{
    return ERR_EMPTY;
}

tResult cNullReader::GetLastSample(dava::ant::iobject_ptr<const ant::ISample>&)
{
    return ERR_EMPTY;
}

tResult cNullReader::GetLastType(dava::ant::iobject_ptr<const ant::IStreamType>&)
{
    return ERR_EMPTY;
}

// The caller gets ERR_NOERROR whatever oError holds; the error shows up in the error handler with
// the action Log.
tResult cNullReader::SetStreamError(tResult oError)
{
    base::elasto::handle_error(m_pImplementation->m_strName.c_str(), "stream_error",
                               base::elasto::IErrorHandling::tAction::Log, oError);
    return ERR_NOERROR;
}

tResult cNullReader::ReadAllAvailableItems()
{
    return ERR_NOERROR;
}

// The callback is dropped and will never be called.
tVoid cNullReader::SetAcceptTypeCallback(const tTypeCallback&) {}

tVoid cNullReader::SetStreamErrorCallback(const tStreamErrorCallback&) {}

} // namespace kiwi
} // namespace streaming
} // namespace vexo
