#pragma once
// The draw module. What the renderer draws that others produce, with no graphics API: CPU-side
// pictures in a texture bank and the UI's draw list.
//
// Public headers: texture_bank.h, ui_draw_list.h.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
