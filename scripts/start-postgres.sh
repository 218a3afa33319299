#!/usr/bin/env bash
# Starts the local PostgreSQL server for the tests and gives the account running them a
# superuser role, reached over the Unix socket. Prints the socket folder.
set -euo pipefail

SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else sudo -u postgres "$@"; fi
}
version=$(ls /usr/lib/postgresql | sort -n | tail -n 1)
if ! $SUDO pg_lsclusters -h 2>/dev/null | awk '{print $1" "$2}' | grep -qx "$version main"; then
  $SUDO pg_createcluster "$version" main >&2
fi
if ! $SUDO pg_lsclusters -h | awk -v v="$version" '$1==v && $2=="main" {print $4}' | grep -qx online; then
  # Its chatter ("Removed stale pid file.") belongs on stderr: stdout carries the socket only.
  $SUDO pg_ctlcluster "$version" main start >&2
fi
socket=/var/run/postgresql
user=$(id -un)
for _ in $(seq 50); do
  as_postgres psql -h "$socket" -qAtc 'SELECT 1' postgres >/dev/null 2>&1 && break
  sleep 0.2
done
as_postgres psql -h "$socket" -qAt postgres >/dev/null <<SQL
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '$user') THEN
    CREATE ROLE "$user" SUPERUSER LOGIN;
  END IF;
END \$\$;
SQL
echo "$socket"
