// SPDX-License-Identifier: MIT
// String list: the item texts of the list-type widgets (listbox, select
// button, dropdown). A list is a heap array of pointers, one per entry,
// each to its own 20-byte heap buffer holding a copy of the text. The
// limit is in bytes: at most 19 bytes of UTF-8, so 19 ASCII characters but
// fewer that take two to four bytes each; a longer text is cut after its
// last whole character that fits, never inside one. A list does not know
// its length: the owning widget keeps the count and passes it to every operation. A
// list of no entries does not exist; its owner holds null and 0.
//
// Add, delete and insert build a new list and release the old one: the
// texts are copied into a temporary list, the old list is released, the
// list of the new size is allocated and filled, the temporary list is
// released. Once such a call has got past the temporary copy, the old list
// is gone even if it fails; the caller must then use only the result.
#ifndef KOVA_STRINGLIST_H
#define KOVA_STRINGLIST_H

#include <stdint.h>

#define KOVA_STRINGLIST_MAX 99  // entries of one list
#define KOVA_STRINGLIST_TXT 20  // bytes of one entry: 19 bytes of text and the terminator

typedef char* StringList_t;

// A list of `cnt` (1..99) empty entries; null for any other count or when
// the heap runs out (what was allocated is released).
StringList_t* KOVA_StringListCreate(uint16_t cnt);
// The `cnt` old texts in order, then one empty entry; null for a null
// list, `cnt` 0 or above 98, or when the heap runs out.
StringList_t* KOVA_StringListAdd(StringList_t* ptr, uint16_t cnt);
// Copies the whole characters of `txt` that fit in 19 bytes into entry
// `pos`; null list or text ignored. `pos` is not checked: the caller compares it with its count.
void KOVA_StringListSet(StringList_t* ptr, uint16_t pos, const char* txt);
// The list without entry `pos`; null when it becomes empty, for a null
// list, `cnt` 0 or `pos` >= `cnt`, or when the heap runs out.
StringList_t* KOVA_StringListDelete(StringList_t* ptr, uint16_t cnt, uint16_t pos);
// The list with an empty entry in front of entry `pos`; null for a null
// list, `cnt` 0 or above 98, `pos` >= `cnt` (appending is an add), or when
// the heap runs out.
StringList_t* KOVA_StringListInsert(StringList_t* ptr, uint16_t cnt, uint16_t pos);

// The rebuild behind add (`pos` = `cnt`, one more), insert (one more) and
// delete (one fewer): the result has `new_cnt` entries, with an empty one
// at `pos` when it grows and without entry `pos` when it shrinks. Sets
// `*released` when the old list has been released, also when the result
// is null because the heap ran out; a widget then holds no items any more.
StringList_t* P_KOVA_StringListRebuild(StringList_t* ptr, uint16_t cnt, uint16_t new_cnt, uint16_t pos,
                                       bool* released);

#endif
