// Result values: what every public operation returns. A result is one word:
// 0 for success, a bare error code with the top bit set, or the address of a
// shared, reference-counted, immutable error description. Success and bare
// codes never allocate; copying a described result adjusts an atomic count.
#ifndef VEXO_UTIL_CORE_RESULT_H
#define VEXO_UTIL_CORE_RESULT_H

#include <vexo_util/core/types.h>

#include <atomic>
#include <new>
#include <utility>

/// The signed 32-bit error code; 0 is no error, named errors are negative.
struct tErrorCode
{
    // Signed, because the named failures are negative. This type is also the template parameter
    // type of tError, so a code can be part of a type.
    typedef tInt32 error_code_type;
    error_code_type value;
};

// Only the number counts: a tErrorString compares equal to a tErrorCode of the same value whatever
// name it carries.
constexpr bool operator==(const tErrorCode& i_oLHS, const tErrorCode& i_oRHS)
{
    return i_oLHS.value == i_oRHS.value;
}

constexpr bool operator!=(const tErrorCode& i_oLHS, const tErrorCode& i_oRHS)
{
    return i_oLHS.value != i_oRHS.value;
}

/// An error code with its symbolic name.
struct tErrorString : public tErrorCode
{
    // Keeps the pointer and does not copy the text, so the text must outlive this object. String
    // literals, as error_code_name returns them, do.
    constexpr tErrorString(error_code_type i_nErrorCode, const tChar* i_strErrorCode)
        : tErrorCode{i_nErrorCode}, strValue(i_strErrorCode)
    {
    }

    constexpr const tChar* strErrorCode() const
    {
        return strValue;
    }

private:
    const tChar* strValue;
};

// The named error codes: (code, name). Every other value has no name.
#define VEXO_UTIL_ERROR_CODE_LIST(X)                                                               \
    X(0, ERR_NOERROR)                                                                              \
    X(-2, ERR_UNKNOWN)                                                                             \
    X(-3, ERR_UNEXPECTED)                                                                          \
    X(-4, ERR_POINTER)                                                                             \
    X(-5, ERR_INVALID_ARG)                                                                         \
    X(-6, ERR_INVALID_FUNCTION)                                                                    \
    X(-7, ERR_INVALID_ADDRESS)                                                                     \
    X(-8, ERR_INVALID_HANDLE)                                                                      \
    X(-9, ERR_INVALID_FLAGS)                                                                       \
    X(-10, ERR_INVALID_INDEX)                                                                      \
    X(-11, ERR_INVALID_FILE)                                                                       \
    X(-12, ERR_MEMORY)                                                                             \
    X(-13, ERR_TIMEOUT)                                                                            \
    X(-14, ERR_OUT_OF_SYNC)                                                                        \
    X(-15, ERR_RESOURCE_IN_USE)                                                                    \
    X(-16, ERR_NOT_IMPL)                                                                           \
    X(-17, ERR_NO_INTERFACE)                                                                       \
    X(-18, ERR_NO_CLASS)                                                                           \
    X(-19, ERR_NOT_SUPPORTED)                                                                      \
    X(-20, ERR_NOT_FOUND)                                                                          \
    X(-21, ERR_CANCELED)                                                                           \
    X(-22, ERR_RETRY)                                                                              \
    X(-23, ERR_FILE_NOT_FOUND)                                                                     \
    X(-24, ERR_PATH_NOT_FOUND)                                                                     \
    X(-25, ERR_ACCESS_DENIED)                                                                      \
    X(-26, ERR_NOT_READY)                                                                          \
    X(-27, ERR_OPEN_FAILED)                                                                        \
    X(-28, ERR_IO_INCOMPLETE)                                                                      \
    X(-29, ERR_IO_PENDING)                                                                         \
    X(-30, ERR_NOACCESS)                                                                           \
    X(-31, ERR_BAD_DEVICE)                                                                         \
    X(-32, ERR_DEVICE_IO)                                                                          \
    X(-33, ERR_DEVICE_NOT_READY)                                                                   \
    X(-34, ERR_DEVICE_IN_USE)                                                                      \
    X(-35, ERR_NOT_CONNECTED)                                                                      \
    X(-36, ERR_UNKNOWN_FORMAT)                                                                     \
    X(-37, ERR_NOT_INITIALIZED)                                                                    \
    X(-38, ERR_FAILED)                                                                             \
    X(-39, ERR_END_OF_FILE)                                                                        \
    X(-40, ERR_INVALID_STATE)                                                                      \
    X(-41, ERR_EXCEPTION_RAISED)                                                                   \
    X(-42, ERR_INVALID_TYPE)                                                                       \
    X(-43, ERR_EMPTY)                                                                              \
    X(-44, ERR_INVALID_VERSION)                                                                    \
    X(-46, ERR_SERVICE_NOT_FOUND)                                                                  \
    X(-47, ERR_DAU)                                                                                \
    X(-48, ERR_IDLE_NOWAIT)                                                                        \
    X(-49, ERR_OUT_OF_RANGE)                                                                       \
    X(-50, ERR_KNOWN_PROBLEM)                                                                      \
    X(-51, ERR_INVALID_INTERFACE)

namespace vexo_util
{
namespace detail
{

/// Name of a named code, the empty text for every other value.
constexpr const tChar* error_code_name(tErrorCode::error_code_type i_nErrorCode)
{
    // The list macro expands to one case label per named code, with the name turned into text: -12
    // returns "ERR_MEMORY". Listing the same code twice would be a duplicate label and would not
    // compile. Numbers not in the list, such as -1 or -45, reach the default.
    switch (i_nErrorCode)
    {
#define VEXO_UTIL_ERROR_CODE_CASE(code, name)                                                      \
    case code:                                                                                     \
        return #name;
        VEXO_UTIL_ERROR_CODE_LIST(VEXO_UTIL_ERROR_CODE_CASE)
#undef VEXO_UTIL_ERROR_CODE_CASE
    default:
        return "";
    }
}

} // namespace detail
} // namespace vexo_util

/// Tag type of the error code N; code names an error through it.
template <tErrorCode::error_code_type N>
struct tError
{
    static constexpr tErrorCode::error_code_type error_code = N;
    // Evaluated at compile time, so naming a code through its tag type costs no lookup at run
    // time. A number without a name still makes a valid tError, with an empty text here.
    static constexpr const tChar* str_error_code = vexo_util::detail::error_code_name(N);

    // Explicit, so a tag does not silently turn into a plain code; cResult takes the tags through
    // its own constructors.
    constexpr explicit operator tErrorCode() const
    {
        return tErrorCode{N};
    }

    constexpr explicit operator tErrorString() const
    {
        return tErrorString(N, str_error_code);
    }
};

// Gives each named code a constant of its own type: ERR_MEMORY is a tError<-12>, ERR_NOERROR a
// tError<0>. Overloads and templates can therefore select by code at compile time, and functions
// taking such a constant need only its type, not its contents.
#define VEXO_UTIL_ERROR_CODE_CONSTANT(code, name) static constexpr tError<code> name{};
VEXO_UTIL_ERROR_CODE_LIST(VEXO_UTIL_ERROR_CODE_CONSTANT)
#undef VEXO_UTIL_ERROR_CODE_CONSTANT

namespace vexo_util
{
namespace detail
{

/// Shared error description; immutable once built.
class IErrorDescription
{
public:
    virtual tErrorCode GetErrorCode() const = 0;
    virtual tInt32 GetLine() const = 0;
    virtual const tChar* GetErrorDescription() const = 0;
    virtual const tChar* GetFileName() const = 0;
    virtual const tChar* GetFunctionName() const = 0;
    virtual const tChar* GetErrorCodeString() const = 0;

protected:
    // Protected and not virtual: nobody can delete a description through this interface. Its
    // lifetime belongs to the counted holder that contains it.
    ~IErrorDescription() = default;
};

// Defined in <vexo_util/core/detail/error_description.h>; kept out of this
// header so that results do not pull in the string type.
class cErrorDescription;

/// Holder of a shared object; it destroys itself with its last reference.
template <typename Interface>
class ireference_counted_object
{
public:
    // Counting is const because results keep only a pointer to a const holder, yet must still add
    // and drop references when they are copied or destroyed.
    virtual tVoid AddReference() const = 0;
    virtual tVoid RemoveReference() const = 0;
    virtual const Interface* GetObject() const = 0;
    virtual Interface* GetObject() = 0;

protected:
    ~ireference_counted_object() = default;
};

// Holds the Implementation by value beside its counter, so one allocation covers both.
// Implementation must derive from Interface, as GetObject returns its address as an Interface
// pointer. The class is final because it deletes itself while no base has a virtual destructor.
template <typename Interface, typename Implementation>
class reference_counted_object final : public ireference_counted_object<Interface>
{
public:
    // The count starts at 0, not 1. Whoever creates the object must call AddReference before
    // handing it on; make_result_description does so and passes that reference to the result.
    template <typename... Args>
    explicit reference_counted_object(Args&&... i_oArgs)
        : m_oImplementation(std::forward<Args>(i_oArgs)...), m_nReferenceCounter(0)
    {
    }

    reference_counted_object(const reference_counted_object&) = delete;
    reference_counted_object& operator=(const reference_counted_object&) = delete;

    tVoid AddReference() const override
    {
        m_nReferenceCounter.fetch_add(1, std::memory_order_seq_cst);
    }

    tVoid RemoveReference() const override
    {
        // fetch_sub returns the value before the subtraction, so 1 means that this call dropped
        // the last reference. Subtracting and testing in one atomic step lets exactly one thread
        // see the 1; a separate read afterwards could show 0 to two threads and delete twice.
        if (m_nReferenceCounter.fetch_sub(1, std::memory_order_seq_cst) == 1)
        {
            delete this;
        }
    }

    const Interface* GetObject() const override
    {
        return &m_oImplementation;
    }

    Interface* GetObject() override
    {
        return &m_oImplementation;
    }

private:
    // Private, so the object cannot live on the stack or be deleted from outside. It has to come
    // from new, since RemoveReference ends it with delete.
    ~reference_counted_object() = default;

    Implementation m_oImplementation;
    // Mutable because AddReference and RemoveReference are const; the description itself stays
    // unchanged.
    mutable std::atomic<tUInt32> m_nReferenceCounter;
};

/// How the word of a result tells its three forms apart.
struct result_description_traits
{
    typedef tUInt64 word_type;
    // Bit 63 marks a bare code, whose 32 bits lie in the low half of the word. ERR_MEMORY (-12) is
    // 0xFFFFFFF4 as 32 bits and becomes the word 0x80000000FFFFFFF4.
    static constexpr word_type error_code_bit = word_type(1) << 63;
    static constexpr word_type error_code_bitmask = ~error_code_bit;

    static constexpr bool is_error_code_set(word_type i_nWord)
    {
        return (i_nWord & error_code_bit) != 0;
    }

    // What is neither 0 nor marked by the top bit is taken for an address and dereferenced by
    // result_description, so no other kind of value may ever be stored in the word.
    static constexpr bool is_detailed_description_set(word_type i_nWord)
    {
        return !is_error_code_set(i_nWord) && i_nWord != 0;
    }
};

// Fails the build where pointers are not 64 bits wide, because the word is cast to an address and
// back.
static_assert(sizeof(tVoid*) == sizeof(result_description_traits::word_type),
              "a result word must hold an address");

/// One word: 0, a bare error code or the address of a shared description.
template <typename DescriptionType>
class result_description
{
public:
    typedef result_description_traits traits_type;
    typedef traits_type::word_type word_type;
    typedef ireference_counted_object<DescriptionType> object_type;

    constexpr result_description() noexcept : m_pDetailedResult(0)
    {
    }

    result_description(const result_description& i_oOther) noexcept
        : m_pDetailedResult(i_oOther.m_pDetailedResult)
    {
        // The source still holds its own reference while this one is added, so the description
        // cannot vanish between copying the word and counting it.
        add_reference();
    }

    result_description(result_description&& i_oOther) noexcept
        : m_pDetailedResult(i_oOther.m_pDetailedResult)
    {
        // The reference moves along with the word. Clearing the source keeps its destructor from
        // dropping that reference a second time, and leaves the source reading as success.
        i_oOther.m_pDetailedResult = 0;
    }

    result_description& operator=(const result_description& i_oOther) noexcept
    {
        // On self-assignment, release would clear the very word that is to be copied and might
        // destroy the description. Two different results sharing one description are no problem:
        // the source's reference keeps it alive through the release.
        if (this != &i_oOther)
        {
            release();
            m_pDetailedResult = i_oOther.m_pDetailedResult;
            add_reference();
        }
        return *this;
    }

    result_description& operator=(result_description&& i_oOther) noexcept
    {
        // Without this test a self-move would release the word and end as success, losing the
        // error.
        if (this != &i_oOther)
        {
            release();
            m_pDetailedResult = i_oOther.m_pDetailedResult;
            i_oOther.m_pDetailedResult = 0;
        }
        return *this;
    }

    ~result_description()
    {
        release();
    }

    /// The bare code's value; 0 for success and for a description.
    tErrorCode::error_code_type get_error_code() const noexcept
    {
        // The low 32 bits are taken out unsigned and then read as signed: 0x80000000FFFFFFF4 gives
        // 0xFFFFFFF4, which is -12. A described result yields 0 here, so callers who want the true
        // code must ask the description first, as cResult::GetErrorCode does.
        if (traits_type::is_error_code_set(m_pDetailedResult))
        {
            return static_cast<tErrorCode::error_code_type>(
                static_cast<tUInt32>(m_pDetailedResult & 0xFFFFFFFFu));
        }
        return 0;
    }

    const DescriptionType* get_detailed_description() const noexcept
    {
        if (traits_type::is_detailed_description_set(m_pDetailedResult))
        {
            // The cast has to name the same holder type whose address from_object stored. The
            // returned pointer is borrowed: it is valid only while some result still holds a
            // reference to the description.
            return reinterpret_cast<const object_type*>(m_pDetailedResult)->GetObject();
        }
        return nullptr;
    }

    word_type get_word() const noexcept
    {
        return m_pDetailedResult;
    }

    tVoid swap(result_description& i_oOther) noexcept
    {
        std::swap(m_pDetailedResult, i_oOther.m_pDetailedResult);
    }

    static result_description from_error_code(const tErrorCode& i_oErrorCode) noexcept
    {
        // The cast to unsigned comes before the widening; a negative code widened directly would
        // be sign-extended and fill the upper half with ones. Code 0 gives the word
        // 0x8000000000000000 and not 0, which is why cResult::IsOk does not rely on the word
        // alone.
        return result_description(traits_type::error_code_bit |
                                  static_cast<tUInt32>(i_oErrorCode.value));
    }

    /// Takes over the one reference that @p i_pObject already holds.
    static result_description from_object(const object_type* i_pObject) noexcept
    {
        // Does not count, so the caller must have called AddReference once already. A null pointer
        // would become word 0 and read as success; make_result_description rules that out
        // beforehand.
        return result_description(reinterpret_cast<word_type>(i_pObject));
    }

private:
    constexpr explicit result_description(word_type i_nWord) noexcept : m_pDetailedResult(i_nWord)
    {
    }

    // Does nothing for success and bare codes, which own nothing. Every copy of a word has to be
    // followed by this call, just as release precedes every overwrite.
    tVoid add_reference() const noexcept
    {
        if (traits_type::is_detailed_description_set(m_pDetailedResult))
        {
            reinterpret_cast<const object_type*>(m_pDetailedResult)->AddReference();
        }
    }

    tVoid release() noexcept
    {
        if (traits_type::is_detailed_description_set(m_pDetailedResult))
        {
            reinterpret_cast<const object_type*>(m_pDetailedResult)->RemoveReference();
        }
        // Cleared so that a second release finds nothing to drop, which the assignments rely on
        // when the destructor runs later.
        m_pDetailedResult = 0;
    }

    // A plain word, not an atomic one: only the count inside the description is atomic. Threads
    // may each hold their own copy of a result, but changing one result object while another
    // thread uses it needs outside synchronisation.
    word_type m_pDetailedResult;
};

/// The bare-code word of @p i_oErrorCode.
inline result_description<IErrorDescription>
make_result_description(const tErrorCode& i_oErrorCode) noexcept
{
    return result_description<IErrorDescription>::from_error_code(i_oErrorCode);
}

/**
 * The description word of a new @p Implementation built from @p i_oArgs,
 * holding one reference. Never throws: when the description cannot be made
 * the bare code @p i_oErrorCode is kept and only the texts are lost.
 */
template <typename Implementation, typename... Args>
result_description<IErrorDescription> make_result_description(const tErrorCode& i_oErrorCode,
                                                              Args&&... i_oArgs) noexcept
{
    typedef reference_counted_object<IErrorDescription, Implementation> object_type;
    const object_type* pObject = nullptr;
    try
    {
        // The nothrow form reports a failed allocation as null, while the catch below handles
        // exceptions from the constructor of the Implementation. Both end in the bare code. The
        // Implementation must accept the error code as its first argument, followed by the
        // remaining ones.
        pObject = new (std::nothrow) object_type(i_oErrorCode, std::forward<Args>(i_oArgs)...);
    }
    catch (...)
    {
        pObject = nullptr;
    }
    if (pObject == nullptr)
    {
        return make_result_description(i_oErrorCode);
    }
    // Raises the count from 0 to 1. This is the single reference that the returned result takes
    // over, so nothing is dropped on the successful path.
    pObject->AddReference();
    // Converted to the base before its address becomes a word, because get_detailed_description,
    // add_reference and release cast the word back to exactly this base. The address of the
    // derived object need not be the same in general.
    const ireference_counted_object<IErrorDescription>* pHolder = pObject;
    if (result_description_traits::is_error_code_set(
            reinterpret_cast<result_description_traits::word_type>(pHolder)))
    {
        // Such an address would read as a bare code.
        pObject->RemoveReference();
        // The object is already deleted here: the count went from 1 to 0. Only the code survives,
        // as when the allocation fails.
        return make_result_description(i_oErrorCode);
    }
    return result_description<IErrorDescription>::from_object(pHolder);
}

} // namespace detail

/// The result of an operation: success, a bare error code or a shared
/// description with code, texts and source position.
class cResult
{
public:
    typedef detail::result_description<detail::IErrorDescription> description_type;

    constexpr cResult() noexcept : m_oResultHandler()
    {
    }

    // Preferred over the template below for ERR_NOERROR, since a non-template wins an equal match.
    // Success thus becomes word 0 instead of a marked word with code 0, and IsOk can answer from
    // its first test.
    constexpr cResult(tError<0>) noexcept : m_oResultHandler()
    {
    }

    // Implicit, so a function returning a result can return a tErrorCode directly. A code of value
    // 0 still counts as success, though its word is not 0.
    cResult(tErrorCode i_oError) noexcept
        : m_oResultHandler(detail::make_result_description(i_oError))
    {
    }

    // Explicit, so that an ordinary integer does not turn into a result unnoticed.
    explicit cResult(tErrorCode::error_code_type i_nErrorCode) noexcept
        : m_oResultHandler(detail::make_result_description(tErrorCode{i_nErrorCode}))
    {
    }

    // Implicit on purpose of use: it is what lets a function returning a result write "return
    // ERR_EMPTY;". Only the bare code is stored, without texts or position.
    template <tErrorCode::error_code_type N>
    cResult(const tError<N>&) noexcept
        : m_oResultHandler(detail::make_result_description(tErrorCode{N}))
    {
    }

    // Passes the name along from the tag type, as it is known at compile time; the next
    // constructor gets a run-time number and leaves the work to CreateFrom.
    template <tErrorCode::error_code_type N>
    cResult(tError<N>,
            const tChar* i_strErrorDescription,
            tInt32 i_nLine,
            const tChar* i_strFile,
            const tChar* i_strFunction) noexcept
        : cResult(tErrorCode{N},
                  i_strErrorDescription,
                  i_nLine,
                  i_strFile,
                  i_strFunction,
                  tError<N>::str_error_code)
    {
    }

    cResult(tErrorCode::error_code_type i_nErrorCode,
            const tChar* i_strErrorDescription,
            tInt32 i_nLine,
            const tChar* i_strFile,
            const tChar* i_strFunction) noexcept
        : cResult(CreateFrom(i_nErrorCode, i_strErrorDescription, i_nLine, i_strFile, i_strFunction))
    {
    }

    /// Keeps the code and name of @p i_oOther; replaces its texts and position.
    cResult(const cResult& i_oOther,
            const tChar* i_strErrorDescription,
            tInt32 i_nLine,
            const tChar* i_strFile,
            const tChar* i_strFunction) noexcept
        : cResult(i_oOther.GetErrorCode(),
                  i_strErrorDescription,
                  i_nLine,
                  i_strFile,
                  i_strFunction,
                  i_oOther.GetErrorString())
    {
    }

    cResult(const cResult& i_oOther) noexcept = default;

    // The moved-from result holds word 0 and therefore reads as success. Do not test it for the
    // error afterwards.
    cResult(cResult&& i_oOther) noexcept = default;

    // Taking the argument by value serves copies and moves alike. After the swap the parameter
    // holds the old word, and its destructor drops the old reference. Self-assignment works too,
    // since the parameter has a reference of its own.
    cResult& operator=(cResult i_oOther) noexcept
    {
        m_oResultHandler.swap(i_oOther.m_oResultHandler);
        return *this;
    }

    cResult& operator=(tError<0>) noexcept
    {
        // Moves an empty word in, which first releases a description held until now.
        m_oResultHandler = description_type();
        return *this;
    }

    ~cResult() = default;

    tErrorCode GetErrorCode() const noexcept
    {
        // A description carries its own code, and the word then holds only an address, so the
        // description is asked first. Without one, the word gives the bare code, or 0 for success.
        const detail::IErrorDescription* pDescription = m_oResultHandler.get_detailed_description();
        if (pDescription != nullptr)
        {
            return pDescription->GetErrorCode();
        }
        return tErrorCode{m_oResultHandler.get_error_code()};
    }

    // The second test catches successes whose word is not 0: a description with code 0, or a
    // marked word built from code 0. Any other value is a failure, positive numbers included.
    tBool IsOk() const noexcept
    {
        // Success is word 0; test that before anything else.
        return m_oResultHandler.get_word() == 0 || GetErrorCode().value == 0;
    }

    tBool IsFailed() const noexcept
    {
        return !IsOk();
    }

    /// The code's symbolic name; the empty text for codes without one.
    const tChar* GetErrorString() const noexcept;
    /// The description text; empty for a bare failure code, "No error
    /// occurred" for success without description.
    const tChar* GetDescription() const noexcept;
    /// The source line, -1 without description.
    tInt32 GetLine() const noexcept;
    const tChar* GetFile() const noexcept;
    const tChar* GetFunction() const noexcept;

    // Compares codes only. A described ERR_TIMEOUT equals a bare one, whatever its text or line;
    // the argument serves only to supply N.
    template <tErrorCode::error_code_type N>
    tBool IsEqual(const tError<N>&) const noexcept
    {
        return GetErrorCode().value == N;
    }

    friend tVoid swap(cResult& i_oLHS, cResult& i_oRHS) noexcept;

private:
    // The constructor to which the public ones with texts delegate. It takes the name as a
    // separate argument, so that a name already known can be passed on.
    cResult(tErrorCode i_nErrorCode,
            const tChar* i_strErrorDescription,
            tInt32 i_nLine,
            const tChar* i_strFile,
            const tChar* i_strFunction,
            const tChar* i_strErrorCode) noexcept;

    static cResult CreateFrom(tInt32 i_nErrorCode,
                              const tChar* i_strErrorDescription,
                              tInt32 i_nLine,
                              const tChar* i_strFile,
                              const tChar* i_strFunction) noexcept;

    static tErrorString GetErrorString(const tErrorCode& i_oErrorCode) noexcept;

    // The only data member; its own copy, move and destructor do all the reference counting, which
    // is why those of cResult can be defaulted.
    description_type m_oResultHandler;
};

// Adding a data member or a virtual function to cResult would break this.
static_assert(sizeof(cResult) == sizeof(tVoid*), "a result is one machine word");

/// Exchanges the two words.
inline tVoid swap(cResult& i_oLHS, cResult& i_oRHS) noexcept
{
    // No count changes, as each reference travels with its word.
    i_oLHS.m_oResultHandler.swap(i_oRHS.m_oResultHandler);
}

// N is deduced from the constant, so "oResult == ERR_TIMEOUT" compares with -13 without building a
// second result. The mirrored overload allows the constant on the left.
template <tErrorCode::error_code_type N>
tBool operator==(const cResult& i_oLHS, const tError<N>& i_oRHS) noexcept
{
    return i_oLHS.IsEqual(i_oRHS);
}

template <tErrorCode::error_code_type N>
tBool operator==(const tError<N>& i_oLHS, const cResult& i_oRHS) noexcept
{
    return i_oRHS.IsEqual(i_oLHS);
}

template <tErrorCode::error_code_type N>
tBool operator!=(const cResult& i_oLHS, const tError<N>& i_oRHS) noexcept
{
    return !i_oLHS.IsEqual(i_oRHS);
}

template <tErrorCode::error_code_type N>
tBool operator!=(const tError<N>& i_oLHS, const cResult& i_oRHS) noexcept
{
    return !i_oRHS.IsEqual(i_oLHS);
}

} // namespace vexo_util

// Declared globally, like the error constants, so code outside the namespace can use both without
// qualification.
typedef vexo_util::cResult tResult;

#endif // VEXO_UTIL_CORE_RESULT_H
