// Built into the programs that open web pages, in sanitizer builds only. Qt WebEngine's own
// Chromium deletes an object through a pointer of another size when a page closes (inside
// WebContentsAdapter's destructor, none of our code), which AddressSanitizer's size check stops
// every such program on. The check is off for these programs; every other check stays on.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
