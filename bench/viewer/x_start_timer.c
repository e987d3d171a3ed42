/* X start timer for the viewer benchmark (the GTK editions).
 *
 *   x_start_timer TITLE PROGRAM [ARG...]
 *
 * starts PROGRAM, waits for a top-level window with the name TITLE to be mapped (the
 * display's MapNotify events below the root, no polling), prints the milliseconds from
 * the start to that moment and ends the process. Gives up (printing -1) after 30 s. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Whether the window or one of its children (a window manager's frame holds the client)
 * is named title. */
static int named(Display* d, Window w, const char* title, int depth) {
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) {
    int same = strcmp(name, title) == 0;
    XFree(name);
    if (same) return 1;
  }
  if (depth == 0) return 0;
  Window root, parent, *children = NULL;
  unsigned n = 0;
  int found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = named(d, children[i], title, depth - 1);
    if (children) XFree(children);
  }
  return found;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: x_start_timer TITLE PROGRAM [ARG...]\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no display\n");
    return 1;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  double start = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  double ms = -1;
  int fd = ConnectionNumber(d);
  while (ms < 0 && now_ms() - start < 30000) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && named(d, e.xmap.window, argv[1], 2)) ms = now_ms() - start;
    }
    if (ms >= 0) break;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval tv = {0, 10000};
    select(fd + 1, &set, NULL, NULL, &tv);
    if (waitpid(pid, NULL, WNOHANG) == pid) {
      pid = 0;
      break;
    }
  }
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
  }
  printf("%.1f\n", ms);
  return 0;
}
