/* Windows start timer for the viewer benchmark (runs under Wine).
 *
 *   start_timer PROGRAM CLASS CAPTION
 *
 * starts PROGRAM (in the current folder), waits for a visible top-level window of that
 * process with the window class CLASS and the caption CAPTION, prints the milliseconds
 * from the start to that moment, and ends the process. Polls every millisecond; gives
 * up (printing -1) after 30 seconds. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

struct Search {
  DWORD pid;
  const char* cls;
  const char* caption;
  int found;
};

static BOOL CALLBACK Look(HWND h, LPARAM p) {
  struct Search* s = (struct Search*)p;
  DWORD owner = 0;
  char cls[256], text[256];
  GetWindowThreadProcessId(h, &owner);
  if (owner != s->pid || !IsWindowVisible(h)) return TRUE;
  GetClassNameA(h, cls, sizeof cls);
  GetWindowTextA(h, text, sizeof text);
  if (strcmp(cls, s->cls) == 0 && strcmp(text, s->caption) == 0) {
    s->found = 1;
    return FALSE;
  }
  return TRUE;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: start_timer PROGRAM CLASS CAPTION\n");
    return 2;
  }
  LARGE_INTEGER freq, start, now;
  QueryPerformanceFrequency(&freq);
  STARTUPINFOA si;
  PROCESS_INFORMATION pi;
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  char command[1024];
  snprintf(command, sizeof command, "\"%s\"", argv[1]);
  /* The desktop process comes up before the clock starts: it is no part of the start. */
  struct Search none = {0, "", "", 0};
  GetDesktopWindow();
  EnumWindows(Look, (LPARAM)&none);
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    fprintf(stderr, "cannot start %s: %lu\n", argv[1], GetLastError());
    return 1;
  }
  struct Search s = {pi.dwProcessId, argv[2], argv[3], 0};
  double ms = -1;
  for (;;) {
    EnumWindows(Look, (LPARAM)&s);
    QueryPerformanceCounter(&now);
    double elapsed = (double)(now.QuadPart - start.QuadPart) * 1000.0 / (double)freq.QuadPart;
    if (s.found) {
      ms = elapsed;
      break;
    }
    if (elapsed > 30000 || WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  printf("%.1f\n", ms);
  return 0;
}
