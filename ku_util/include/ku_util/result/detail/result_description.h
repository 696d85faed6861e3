// The one machine word inside a result: 0 for success, a bare code with the
// top bit set, or the address of a shared, counted description.
#ifndef KU_UTIL_RESULT_DETAIL_RESULT_DESCRIPTION_H
#define KU_UTIL_RESULT_DETAIL_RESULT_DESCRIPTION_H

#include <ku_util/result/detail/reference_counted_object.h>

#include <cstdint>
#include <new>

namespace ku_util
{
namespace result
{
namespace detail
{

template <typename DescriptionInterface>
struct ResultDescriptionTraits
{
    using WordType = uint64_t;
    static constexpr WordType error_code_bit = WordType(1) << 63;

    static constexpr bool isErrorCodeSet(WordType word) { return (word & error_code_bit) != 0; }
    static constexpr bool isDetailedDescriptionSet(WordType word)
    {
        return !isErrorCodeSet(word) && word != 0;
    }
};

template <typename DescriptionInterface>
class ResultDescription
{
public:
    using Traits = ResultDescriptionTraits<DescriptionInterface>;
    using WordType = typename Traits::WordType;
    using HolderInterface = ReferenceCountedObjectInterface<DescriptionInterface>;

    ResultDescription() noexcept = default;
    ResultDescription(const ResultDescription& other) noexcept
        : _pointer_to_result_or_error_code(other._pointer_to_result_or_error_code)
    {
        addReference();
    }
    /// Takes the word over and leaves other as success.
    ResultDescription(ResultDescription&& other) noexcept
        : _pointer_to_result_or_error_code(other._pointer_to_result_or_error_code)
    {
        other._pointer_to_result_or_error_code = 0;
    }
    // Releasing first is safe: when both share one holder, other still keeps
    // it alive.
    ResultDescription& operator=(const ResultDescription& other) noexcept
    {
        if (this != &other)
        {
            removeReference();
            _pointer_to_result_or_error_code = other._pointer_to_result_or_error_code;
            addReference();
        }
        return *this;
    }
    ~ResultDescription() { removeReference(); }

    /// The bare-code word; allocates nothing.
    static ResultDescription makeResultDescription(int32_t error_code) noexcept
    {
        return ResultDescription(bareCodeWord(error_code));
    }

    /// A shared description; falls back to the bare code when memory runs out
    /// or the holder's address cannot be told from a bare code.
    template <typename Implementation>
    static ResultDescription makeResultDescription(int32_t error_code, const char* description,
                                                   int32_t line, const char* file,
                                                   const char* function, const char* label)
    {
        HolderInterface* holder = nullptr;
        try
        {
            holder = new ReferenceCountedObject<DescriptionInterface, Implementation>(
                error_code, description, line, file, function, label);
        }
        catch (const std::bad_alloc&)
        {
            return makeResultDescription(error_code);
        }
        holder->addReference();
        const auto word = static_cast<WordType>(reinterpret_cast<uintptr_t>(holder));
        if (Traits::isErrorCodeSet(word))
        {
            holder->removeReference();
            return makeResultDescription(error_code);
        }
        return ResultDescription(word);
    }

    /// The bare code; 0 for success and for a detailed description.
    int32_t getErrorCode() const noexcept
    {
        if (!Traits::isErrorCodeSet(_pointer_to_result_or_error_code))
        {
            return 0;
        }
        return static_cast<int32_t>(static_cast<uint32_t>(_pointer_to_result_or_error_code));
    }

    /// The shared description, or null.
    const DescriptionInterface* getDetailedDescription() const noexcept
    {
        const HolderInterface* holder = getHolder();
        return holder != nullptr ? holder->getObject() : nullptr;
    }

    bool isErrorCodeSet() const noexcept
    {
        return Traits::isErrorCodeSet(_pointer_to_result_or_error_code);
    }
    bool isDetailedDescriptionSet() const noexcept
    {
        return Traits::isDetailedDescriptionSet(_pointer_to_result_or_error_code);
    }

    void swap(ResultDescription& other) noexcept
    {
        const WordType word = _pointer_to_result_or_error_code;
        _pointer_to_result_or_error_code = other._pointer_to_result_or_error_code;
        other._pointer_to_result_or_error_code = word;
    }

private:
    explicit ResultDescription(WordType word) noexcept : _pointer_to_result_or_error_code(word) {}

    static WordType bareCodeWord(int32_t error_code) noexcept
    {
        return Traits::error_code_bit | static_cast<WordType>(static_cast<uint32_t>(error_code));
    }

    const HolderInterface* getHolder() const noexcept
    {
        if (!Traits::isDetailedDescriptionSet(_pointer_to_result_or_error_code))
        {
            return nullptr;
        }
        return reinterpret_cast<const HolderInterface*>(
            static_cast<uintptr_t>(_pointer_to_result_or_error_code));
    }

    void addReference() const noexcept
    {
        if (const HolderInterface* holder = getHolder())
        {
            holder->addReference();
        }
    }

    void removeReference() const noexcept
    {
        if (const HolderInterface* holder = getHolder())
        {
            holder->removeReference();
        }
    }

    WordType _pointer_to_result_or_error_code = 0;
};

} // namespace detail
} // namespace result
} // namespace ku_util

#endif // KU_UTIL_RESULT_DETAIL_RESULT_DESCRIPTION_H
