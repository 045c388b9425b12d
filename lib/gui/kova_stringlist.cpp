// SPDX-License-Identifier: MIT
// String list.
#include "kova_stringlist.h"

#include <string.h>

#include "stm32f4xx.h"  // BOARD_Malloc, BOARD_Free
#include "zr_font.h"

namespace {

// Releases each entry's buffer in index order, then the pointer array.
void P_KOVA_StringListRelease(StringList_t* ptr, uint16_t cnt) {
  if (ptr == nullptr) return;
  // The buffers go first because only the array knows their addresses. cnt may be smaller than the
  // array, which lets a half-built list be released.
  for (uint16_t n = 0; n < cnt; n++) BOARD_Free(ptr[n]);
  BOARD_Free(ptr);
}

// Needs at least cnt entries in both lists. strcpy fits because no entry holds more than 19
// characters and the terminator.
void P_KOVA_StringListCopy(StringList_t* to, const StringList_t* from, uint16_t cnt) {
  for (uint16_t n = 0; n < cnt; n++) strcpy(to[n], from[n]);
}

}  // namespace

StringList_t* KOVA_StringListCreate(uint16_t cnt) {
  if (cnt == 0 || cnt > KOVA_STRINGLIST_MAX) return nullptr;
  StringList_t* ptr = (StringList_t*)BOARD_Malloc(cnt * sizeof(StringList_t));
  if (ptr == nullptr) return nullptr;
  for (uint16_t n = 0; n < cnt; n++) {
    ptr[n] = (char*)BOARD_Malloc(KOVA_STRINGLIST_TXT);
    if (ptr[n] == nullptr) {
      // Passes n, not cnt: when the third buffer fails, n is 2 and only entries 0 and 1 own
      // memory; the later pointers are not set yet.
      P_KOVA_StringListRelease(ptr, n);
      return nullptr;
    }
    ptr[n][0] = 0;
  }
  return ptr;
}

StringList_t* P_KOVA_StringListRebuild(StringList_t* ptr, uint16_t cnt, uint16_t new_cnt, uint16_t pos,
                                       bool* released) {
  *released = false;
  StringList_t* tmp = KOVA_StringListCreate(cnt);
  // The old list is still whole here and *released is false, so the caller may keep it.
  if (tmp == nullptr) return nullptr;
  P_KOVA_StringListCopy(tmp, ptr, cnt);
  P_KOVA_StringListRelease(ptr, cnt);
  *released = true;

  StringList_t* list = KOVA_StringListCreate(new_cnt);  // null when the list became empty
  if (list != nullptr) {
    // A growing list leaves the new entry at `pos` empty; a shrinking one
    // goes without the old entry at `pos`.
    for (uint16_t n = 0; n < new_cnt; n++) {
      // With A, B, C and pos 1, growing takes 0, none, 1, 2 and gives A, empty, B, C; shrinking
      // takes 0, 2 and gives A, C.
      uint16_t from = n;
      if (new_cnt > cnt) {
        if (n == pos) continue;
        if (n > pos) from = (uint16_t)(n - 1);
      } else if (n >= pos) {
        from = (uint16_t)(n + 1);
      }
      strcpy(list[n], tmp[from]);
    }
  }
  P_KOVA_StringListRelease(tmp, cnt);
  return list;
}

StringList_t* KOVA_StringListAdd(StringList_t* ptr, uint16_t cnt) {
  if (ptr == nullptr || cnt == 0 || cnt > KOVA_STRINGLIST_MAX - 1) return nullptr;
  bool released;
  // With pos equal to cnt each old text keeps its index and the last entry stays empty.
  return P_KOVA_StringListRebuild(ptr, cnt, (uint16_t)(cnt + 1), cnt, &released);
}

void KOVA_StringListSet(StringList_t* ptr, uint16_t pos, const char* txt) {
  if (ptr == nullptr || txt == nullptr) return;
  // Whole characters only: a UTF-8 sequence that would not fit is left
  // out with everything after it.
  const size_t n = ZR_Font_FitBytes(txt, KOVA_STRINGLIST_TXT - 1);
  char* entry = ptr[pos];
  for (size_t i = 0; i < n; i++) entry[i] = txt[i];
  entry[n] = 0;
}

StringList_t* KOVA_StringListDelete(StringList_t* ptr, uint16_t cnt, uint16_t pos) {
  if (ptr == nullptr || cnt == 0 || pos >= cnt) return nullptr;
  bool released;
  // Deleting the only entry asks for 0 entries, which yields null just as a failed allocation
  // does.
  return P_KOVA_StringListRebuild(ptr, cnt, (uint16_t)(cnt - 1), pos, &released);
}

StringList_t* KOVA_StringListInsert(StringList_t* ptr, uint16_t cnt, uint16_t pos) {
  if (ptr == nullptr || cnt == 0 || cnt > KOVA_STRINGLIST_MAX - 1 || pos >= cnt) return nullptr;
  bool released;
  return P_KOVA_StringListRebuild(ptr, cnt, (uint16_t)(cnt + 1), pos, &released);
}
