# Sourced: a small file system of the build tree's own, 3 MB, for the full-disk fault, mounted
# afresh (so that nothing an earlier run left fills it) and unmounted at exit. Without the
# right to mount one, QUORVEL_FULL_DISK stays empty and the case is reported as not tried.
#   needs QUORVEL_BUILD_DIR; sets QUORVEL_FULL_DISK (the folder as Wine names it)
quorvel_disk="$QUORVEL_BUILD_DIR/full-disk"
quorvel_sudo=""
[ "$(id -u)" -eq 0 ] || quorvel_sudo=sudo
mkdir -p "$quorvel_disk"
mountpoint -q "$quorvel_disk" && { $quorvel_sudo umount "$quorvel_disk" 2>/dev/null || true; }
export QUORVEL_FULL_DISK=""
if $quorvel_sudo mount -t tmpfs -o size=3m tmpfs "$quorvel_disk" 2>/dev/null; then
  $quorvel_sudo chmod 777 "$quorvel_disk"
  QUORVEL_FULL_DISK="Z:${quorvel_disk//\//\\}"
  quorvel_unmount_disk() { mountpoint -q "$quorvel_disk" && $quorvel_sudo umount "$quorvel_disk" || true; }
else
  quorvel_unmount_disk() { :; }
fi
