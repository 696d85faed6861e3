#include <vexostreaming3/streaming_source.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

streaming_level_machine::~streaming_level_machine() = default;

tResult streaming_level_machine::Construct()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::Destruct()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::Init()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::Shutdown()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::StartStreaming()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::StopStreaming()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::SetLevel(tStreamingState eTarget)
{
    // Beyond the last state the steps up would find no operation and
    // "reach" a state that no service has.
    if (eTarget > IStreamingService::State_Running)
    {
        return tResult(ERR_INVALID_ARG,
                       vexo_util::cString::Format("Invalid streaming state %u",
                                                  static_cast<unsigned>(eTarget))
                           .GetPtr(),
                       __LINE__, __FILE__, "SetLevel");
    }
    try
    {
        const tResult oResult = ChangeLevel<
            handler<IStreamingService::State_Constructed, Inc, &streaming_level_machine::Construct>,
            handler<IStreamingService::State_Initialized, Inc, &streaming_level_machine::Init>,
            handler<IStreamingService::State_Running, Inc, &streaming_level_machine::StartStreaming>,
            handler<IStreamingService::State_Initialized, Dec, &streaming_level_machine::StopStreaming>,
            handler<IStreamingService::State_Constructed, Dec, &streaming_level_machine::Shutdown>,
            handler<IStreamingService::State_Shutdown, Dec, &streaming_level_machine::Destruct>>(
            eTarget);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "SetLevel", "");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetLevel");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
