// Conversions that must not compile, and those that must. A wrong one here
// would let a raw object be wrapped twice, const be dropped, or a callee fill
// a pointer it has no business filling.
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include "object_ptr_test_objects.h"

#include <type_traits>
#include <utility>

namespace pointer_test
{
namespace
{

using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo::dava::ant::weak_object_ptr;

template <typename T, typename U, typename = void>
struct is_equality_comparable : std::false_type
{
};

template <typename T, typename U>
struct is_equality_comparable<T, U, std::void_t<decltype(std::declval<T>() == std::declval<U>())>>
    : std::true_type
{
};

// Raw objects are wrapped by make_object_ptr only.
static_assert(!std::is_constructible<object_ptr<IAlpha>, IAlpha*>::value, "raw wrap");
static_assert(!std::is_constructible<object_ptr<cAlphaBeta>, cAlphaBeta*>::value, "raw wrap");
static_assert(!std::is_convertible<IAlpha*, object_ptr<IAlpha>>::value, "raw wrap");

// Const is never dropped.
static_assert(!std::is_constructible<object_ptr<IAlpha>, object_ptr<const IAlpha>>::value,
              "const dropped");
static_assert(!std::is_constructible<object_ptr<IBeta>, object_ptr<const IAlpha>>::value,
              "const dropped on a cast");
static_assert(!std::is_constructible<object_ptr<IObject>, object_ptr<const IAlpha>>::value,
              "const dropped on the way to the root");
static_assert(!std::is_constructible<weak_object_ptr<IAlpha>, object_ptr<const IAlpha>>::value,
              "const dropped by a weak pointer");
static_assert(std::is_convertible<object_ptr<IAlpha>, object_ptr<const IAlpha>>::value, "add const");

// An implementation class has no identifier to be asked for: only upcasts.
static_assert(!std::is_constructible<object_ptr<cAlphaBeta>, object_ptr<IAlpha>>::value,
              "downcast to a class");
static_assert(std::is_convertible<object_ptr<cAlphaBeta>, object_ptr<IBeta>>::value, "upcast");
static_assert(std::is_convertible<object_ptr<IAlpha>, object_ptr<IBeta>>::value,
              "cast between interfaces");

// Views: the mutable root view only for interfaces, never dropping const;
// the read-only view only as a const reference.
static_assert(std::is_convertible<object_ptr<IAlpha>&, iobject_ptr<IObject>&>::value, "out view");
static_assert(!std::is_convertible<object_ptr<cAlphaBeta>&, iobject_ptr<IObject>&>::value,
              "out view of a class");
static_assert(std::is_convertible<const object_ptr<cAlphaBeta>&, const iobject_ptr<IObject>&>::value,
              "read view of a class");
static_assert(!std::is_convertible<object_ptr<const IAlpha>&, iobject_ptr<IObject>&>::value,
              "const dropped by a view");
static_assert(!std::is_convertible<const object_ptr<const IAlpha>&, const iobject_ptr<IObject>&>::value,
              "const dropped by a view");
static_assert(std::is_convertible<object_ptr<const IAlpha>&, iobject_ptr<const IObject>&>::value,
              "const out view");
static_assert(!std::is_convertible<object_ptr<IAlpha>&, iobject_ptr<const IAlpha>&>::value,
              "mutable read-only view");
static_assert(std::is_convertible<const object_ptr<IAlpha>&, const iobject_ptr<const IAlpha>&>::value,
              "read-only view");

// Tests for empty are explicit; a weak pointer has none.
static_assert(!std::is_convertible<object_ptr<IAlpha>, tBool>::value, "implicit bool");
static_assert(std::is_constructible<tBool, object_ptr<IAlpha>>::value, "explicit bool");
static_assert(!std::is_constructible<tBool, weak_object_ptr<IAlpha>>::value, "weak test");
static_assert(!std::is_convertible<weak_object_ptr<IAlpha>, object_ptr<IAlpha>>::value,
              "implicit lock");
static_assert(std::is_constructible<object_ptr<IAlpha>, weak_object_ptr<IAlpha>>::value, "lock");

// A weak pointer converts only along the bases.
static_assert(!std::is_constructible<weak_object_ptr<IBeta>, object_ptr<IAlpha>>::value,
              "weak cross cast");
static_assert(std::is_constructible<weak_object_ptr<IObject>, object_ptr<IAlpha>>::value,
              "weak upcast");

// Pointers of unrelated interfaces do not compare.
static_assert(!is_equality_comparable<object_ptr<IAlpha>, object_ptr<IBeta>>::value,
              "unrelated comparison");
static_assert(is_equality_comparable<object_ptr<IAlpha>, object_ptr<IObject>>::value,
              "comparison with the root");

// Locks are moved, never copied.
static_assert(!std::is_copy_constructible<object_ptr_locked<IBuffer>>::value, "lock copied");
static_assert(!std::is_copy_assignable<object_ptr_locked<IBuffer>>::value, "lock copied");
static_assert(std::is_nothrow_move_constructible<object_ptr_locked<IBuffer>>::value, "lock moved");
static_assert(!std::is_copy_constructible<object_ptr_shared_locked<const IBuffer>>::value,
              "lock copied");

// Moving and swapping never throw.
static_assert(std::is_nothrow_move_constructible<object_ptr<IAlpha>>::value, "move");
static_assert(std::is_nothrow_move_constructible<weak_object_ptr<IAlpha>>::value, "move");

// The delegate is reserved to the pointer classes.
static_assert(!std::is_default_constructible<vexo::dava::ant::detail::delegate_object_ptr<IAlpha>>::value,
              "delegate");

} // namespace
} // namespace pointer_test
